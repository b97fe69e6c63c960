#pragma once
// What the end-to-end tests of the shipped configurations share: key scripts for
// the load, save and printer screens, fonts held as dots and laid out in the three
// data formats, a loader configuration for such test fonts, gunzip, and running
// other programs (bdf_check, bdftopcf, the C compiler).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace configtest {

using Bytes = std::vector<uint8_t>;

// ---- Key scripts (the --keys-text notation) -------------------------------------
// Each starts and ends at the main menu.
// Load screen: configuration, input file and option 1 (the codes screen follows).
std::string load_font_keys(const std::string& configuration, const std::string& input);
// The configuration chosen on the screen of this function key ("<F4>", "<F6>",
// "<F8>").
std::string choose_configuration_keys(const std::string& screen_key,
                                      const std::string& configuration);
// Save screen: output file and option 1.
std::string save_font_keys(const std::string& output);
// Printer screen: option 1, the download.
std::string download_keys();
// Codes screen: delete the character of this code.
std::string delete_code_keys(uint8_t code);
// The quit question, answered yes.
inline const char* const kQuit = "<F9>y";

// ---- Characters held as dots ------------------------------------------------------
// One character: its parameters and its rows of dots ('#' set, anything else
// clear), rows[y][x]; every row is cw long.
struct Glyph {
    uint8_t code = 0;
    uint16_t cw = 8;
    uint16_t ch = 8;
    int16_t lo = 0;
    int16_t to = 7;
    uint8_t df = 1;
    uint8_t pw = 8;
    uint8_t yd = 1;
    std::vector<std::string> rows;

    bool dot(int x, int y) const { return rows[size_t(y)][size_t(x)] == '#'; }
};

// A glyph of the given size whose dots follow a pseudo-random pattern seeded by
// `seed`, so that every glyph differs and every bit position is exercised.
Glyph random_glyph(uint8_t code, uint16_t cw, uint16_t ch, uint32_t seed);

// The bitmap of a glyph in its data format, laid out as the character store holds
// it: DF 1 rows of bytes, DF 2 columns of bytes, DF 3 passes of wire columns.
Bytes bitmap_bytes(const Glyph& glyph);

// A test font file and the configuration that loads it ("Test records"): a header
// of FW, FH and BL (16-bit words, high byte first), then per glyph its code (a
// byte), CW, CH (words), LO, TO (signed words, low byte first), DF, PW, YD
// (bytes) and its bitmap.
struct TestFont {
    uint16_t fw = 8;
    uint16_t fh = 8;
    uint16_t bl = 7;
    std::vector<Glyph> glyphs;
};
Bytes test_font_file(const TestFont& font);
extern const char* const kTestFontConfiguration;

// The single code points of each glyph of a PSF1 font's Unicode table (those
// before the glyph's first sequence), glyph by glyph; empty when the font has no
// table.
std::vector<std::vector<int>> psf1_single_code_points(const Bytes& psf1);

// ---- Files and programs -----------------------------------------------------------
// The path of a shipped configuration, configs/NAME in the source tree.
std::string shipped_configuration(const std::string& name);
// Copies configs/NAME to `path`; `edit` (what, by what) replaces one statement when
// given, as a user edits an opening line. False, with a test failure saying why,
// when the file is missing, the statement is not in it or the copy cannot be written.
bool copy_configuration(const std::string& name, const std::string& path,
                        const std::pair<std::string, std::string>& edit = {});
bool write_file(const std::string& path, const Bytes& bytes);
bool write_file(const std::string& path, const std::string& text);
Bytes read_bytes(const std::string& path);
// The content of a gzip file, or empty when it cannot be read.
Bytes gunzip(const std::string& path);

struct CommandResult {
    int exit_status = -1;
    std::string output;  // standard output and standard error together
};
// Runs a shell command line and collects what it writes.
CommandResult run_command(const std::string& command);
// True when the program is found along PATH.
bool program_available(const std::string& name);

}  // namespace configtest
