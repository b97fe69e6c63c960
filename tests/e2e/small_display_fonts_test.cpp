// The shipped writers for the graphics libraries of small displays, checked the way
// firmware uses their output: `quillon convert` writes the C source of a real
// console font (Lat15-VGA16) and a real proportional X11 font (helvR12); the C
// compiler builds it against the library's public struct layout, written here; a
// small decoder written from the format's description prints every glyph's dots,
// advance and offsets, which must be the source font's.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/bdf_check/freetype_glyphs.h"
#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char* const kConsoleFont = "/usr/share/consolefonts/Lat15-VGA16.psf.gz";
const char* const kHelvetica = "/usr/share/fonts/X11/75dpi/helvR12-ISO8859-1.pcf.gz";
// psf1.cfg puts the baseline of a 16-row font below cell row 11 (the row TO of
// every character), and a character's row 0 at the top of the cell.
constexpr int kConsoleBaselineRow = 11;

// A glyph as a display draws it: its set dots relative to the cursor (x to the
// right, y downwards, the baseline between y -1 and y 0) and the cursor's advance.
struct DrawnGlyph {
    int advance = 0;
    std::set<std::pair<int, int>> dots;
    bool operator==(const DrawnGlyph&) const = default;
};
using DrawnFont = std::map<int, DrawnGlyph>;

std::ostream& operator<<(std::ostream& out, const DrawnGlyph& g) {
    out << "advance " << g.advance << ":";
    for (const auto& [x, y] : g.dots) out << " " << x << "," << y;
    return out;
}

// Every code of a PSF1 file: 8 dots wide, the cell's rows from the top.
DrawnFont console_font(const Bytes& psf) {
    DrawnFont font;
    if (psf.size() < 4) return font;
    const int rows = psf[3], count = psf[2] & 1 ? 512 : 256;
    for (int code = 0; code < 256 && code < count; ++code) {
        DrawnGlyph& g = font[code];
        g.advance = 8;
        for (int r = 0; r < rows; ++r) {
            const uint8_t byte = psf.at(4 + size_t(code * rows + r));
            for (int x = 0; x < 8; ++x)
                if (byte >> (7 - x) & 1) g.dots.insert({x, r - kConsoleBaselineRow - 1});
        }
    }
    return font;
}

// What FreeType makes of a BDF file; the advance as bdf.cfg with AD 1 writes it: the
// box's left offset plus its width.
DrawnFont freetype_font(const std::vector<bdftest::FreeTypeGlyph>& glyphs) {
    DrawnFont font;
    for (const bdftest::FreeTypeGlyph& f : glyphs) {
        DrawnGlyph& g = font[f.code];
        g.advance = f.left + f.width;
        for (int y = 0; y < f.rows; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.dots[size_t(y)][size_t(x)] == '1') g.dots.insert({f.left + x, y - f.top});
    }
    return font;
}

// The decoders print one line per code: "code advance x,y x,y ...".
DrawnFont decoded_font(const std::string& output) {
    DrawnFont font;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int code = 0;
        DrawnGlyph g;
        if (!(words >> code >> g.advance)) continue;
        std::string dot;
        while (words >> dot) {
            const size_t comma = dot.find(',');
            g.dots.insert({std::stoi(dot.substr(0, comma)), std::stoi(dot.substr(comma + 1))});
        }
        font[code] = g;
    }
    return font;
}

// The codes from the lowest to the highest of the font: the ones it has, and an
// empty glyph of advance 0 for each it lacks.
DrawnFont contiguous(DrawnFont font) {
    if (font.empty()) return font;
    for (int code = font.begin()->first; code < font.rbegin()->first; ++code) font[code];
    return font;
}

class SmallDisplayFonts : public testing::Test {
protected:
    std::string file(const std::string& name) const { return dir.file(name); }

    testsupport::BinaryResult convert(const std::vector<std::string>& args) {
        testsupport::BinaryRun run;
        run.args = {"convert"};
        run.args.insert(run.args.end(), args.begin(), args.end());
        run.working_directory = dir.path();
        const char* path = std::getenv("PATH");
        run.environment = {
            {"PATH", std::string(QUILLON_SOURCE_DIR) + "/configs:" + (path ? path : "")},
            {"DISPLAY", ""},
            {"WAYLAND_DISPLAY", ""},
            {"QUILLON_HEAP", ""}};
        run.time_limit_seconds = 60;
        return testsupport::run_binary(run);
    }

    // The console font unpacked into font.psf and drawn; skips without it.
    DrawnFont console_source() {
        const Bytes psf = configtest::gunzip(kConsoleFont);
        if (psf.size() < 4 || psf[0] != 0x36 || psf[3] != 16) return {};
        EXPECT_TRUE(configtest::write_file(file("font.psf"), psf));
        return console_font(psf);
    }

    // helvR12 made into font.bdf by pcf2bdf and drawn by FreeType; empty without them.
    DrawnFont helvetica_source() {
        if (!bdftest::kFreeTypeBuilt || !configtest::program_available("pcf2bdf")) return {};
        const Bytes pcf = configtest::gunzip(kHelvetica);
        if (pcf.empty() || !configtest::write_file(file("font.pcf"), pcf)) return {};
        const configtest::CommandResult made =
            configtest::run_command("cd '" + dir.path() + "' && pcf2bdf -o font.bdf font.pcf");
        if (made.exit_status != 0) return {};
        std::vector<bdftest::FreeTypeGlyph> glyphs;
        std::string message;
        EXPECT_TRUE(bdftest::freetype_glyphs(file("font.bdf"), glyphs, message)) << message;
        return freetype_font(glyphs);
    }

    // Compiles decoder.c with the library header and the written font; answers what
    // the decoder prints.
    std::string compile_and_decode(const std::string& library_header,
                                   const std::string& header_text, const std::string& decoder) {
        EXPECT_TRUE(configtest::write_file(file(library_header), header_text));
        EXPECT_TRUE(configtest::write_file(file("decoder.c"), decoder));
        const configtest::CommandResult compiled = configtest::run_command(
            "cd '" + dir.path() +
            "' && cc -std=c99 -Wall -Wextra -pedantic -Werror -o decoder decoder.c 2>&1");
        EXPECT_EQ(compiled.exit_status, 0) << compiled.output;
        if (compiled.exit_status != 0) return {};
        const configtest::CommandResult decoded =
            configtest::run_command("'" + file("decoder") + "'");
        EXPECT_EQ(decoded.exit_status, 0) << decoded.output;
        return decoded.output;
    }

    testsupport::TempDir dir;
};

void expect_same_font(const DrawnFont& decoded, const DrawnFont& source) {
    EXPECT_EQ(decoded.size(), source.size());
    for (const auto& [code, glyph] : source) {
        const auto found = decoded.find(code);
        if (found == decoded.end()) {
            ADD_FAILURE() << "code " << code << " not written";
            continue;
        }
        EXPECT_EQ(found->second, glyph) << "code " << code;
    }
}

// ---- Adafruit GFX ------------------------------------------------------------------------

// The public layout of gfxfont.h.
const char* const kGfxHeader = R"(#include <stdint.h>
typedef struct {
    uint16_t bitmapOffset;
    uint8_t width, height;
    uint8_t xAdvance;
    int8_t xOffset, yOffset;
} GFXglyph;
typedef struct {
    uint8_t *bitmap;
    GFXglyph *glyph;
    uint16_t first, last;
    uint8_t yAdvance;
} GFXfont;
)";

// Draws every glyph as the library does: width x height dots from bitmapOffset, bit
// after bit, the most significant first, at cursor + (xOffset, yOffset). Each glyph
// must start where the one before it ends (on the next byte).
const char* const kGfxDecoder = R"(#include <stdio.h>
#include "gfxfont.h"
#include "font.h"
int main(void) {
    const GFXfont *f = &font;
    unsigned code, i, next = 0;
    printf("first %u last %u yAdvance %u\n", f->first, f->last, f->yAdvance);
    for (code = f->first; code <= f->last; ++code) {
        const GFXglyph *g = &f->glyph[code - f->first];
        const uint8_t *bits = f->bitmap + g->bitmapOffset;
        const unsigned n = (unsigned)g->width * g->height;
        if (g->bitmapOffset != next) printf("offset of %u is %u, not %u\n", code, g->bitmapOffset, next);
        next = g->bitmapOffset + (n + 7) / 8;
        printf("%u %u", code, g->xAdvance);
        for (i = 0; i < n; ++i)
            if (bits[i / 8] >> (7 - i % 8) & 1)
                printf(" %d,%d", g->xOffset + (int)(i % g->width), g->yOffset + (int)(i / g->width));
        printf("\n");
    }
    return 0;
}
)";

TEST_F(SmallDisplayFonts, AdafruitGfxOfTheConsoleFontDrawsEveryGlyphAsTheFontDoes) {
    if (!configtest::program_available("cc")) GTEST_SKIP() << "no C compiler";
    const DrawnFont source = console_source();
    if (source.empty()) GTEST_SKIP() << "console font not installed: " << kConsoleFont;
    const testsupport::BinaryResult converted =
        convert({"--from", "psf1.cfg", "font.psf", "--to", "adafruit-gfx.cfg", "font.h"});
    ASSERT_EQ(converted.exit_status, 0) << converted.out << converted.err;
    const std::string output = compile_and_decode("gfxfont.h", kGfxHeader, kGfxDecoder);
    EXPECT_EQ(output.substr(0, output.find('\n')), "first 0 last 255 yAdvance 16");
    EXPECT_EQ(output.find("offset of"), std::string::npos) << output;
    expect_same_font(decoded_font(output), source);
}

TEST_F(SmallDisplayFonts, AdafruitGfxOfAProportionalFontKeepsBoxesOffsetsAndAdvances) {
    if (!configtest::program_available("cc")) GTEST_SKIP() << "no C compiler";
    const DrawnFont source = helvetica_source();
    if (source.empty()) GTEST_SKIP() << "helvR12, pcf2bdf or FreeType not available";
    // Each character's own advance (AD 1), as bdf.cfg writes DWIDTH with AD 1.
    ASSERT_TRUE(configtest::copy_configuration("adafruit-gfx.cfg", file("gfx.cfg"),
                                               {"A:AD=0,", "A:AD=1,"}));
    const testsupport::BinaryResult converted =
        convert({"--from", "bdf.cfg", "font.bdf", "--to", file("gfx.cfg"), "font.h"});
    ASSERT_EQ(converted.exit_status, 0) << converted.out << converted.err;
    const std::string output = compile_and_decode("gfxfont.h", kGfxHeader, kGfxDecoder);
    EXPECT_EQ(output.find("offset of"), std::string::npos) << output;
    // helvR12 has codes 0 and 32 to 255: the range 1 to 31 holds empty glyphs.
    expect_same_font(decoded_font(output), contiguous(source));
}

// GF and GL narrow the range; a range that holds no code is refused before anything
// is written.
TEST_F(SmallDisplayFonts, AdafruitGfxRangeNarrowedOrRefused) {
    const DrawnFont source = console_source();
    if (source.empty()) GTEST_SKIP() << "console font not installed: " << kConsoleFont;
    ASSERT_TRUE(configtest::copy_configuration("adafruit-gfx.cfg", file("narrow.cfg"),
                                               {"A:GF=-1,", "A:GF=65,"}));
    std::string text = testsupport::read_file_text(file("narrow.cfg"));
    text.replace(text.find("A:GL=-1,"), 8, "A:GL=90,");
    ASSERT_TRUE(configtest::write_file(file("narrow.cfg"), text));
    testsupport::BinaryResult converted =
        convert({"--from", "psf1.cfg", "font.psf", "--to", file("narrow.cfg"), "font.h"});
    ASSERT_EQ(converted.exit_status, 0) << converted.out << converted.err;
    const std::string header = testsupport::read_file_text(file("font.h"));
    EXPECT_NE(header.find("_glyphs, 65, 90, 16}"), std::string::npos) << header;
    EXPECT_EQ(header.find("/* 0x0040 */"), std::string::npos);
    EXPECT_EQ(header.find("/* 0x005B */"), std::string::npos);

    text.replace(text.find("A:GF=65,"), 8, "A:GF=91,");
    ASSERT_TRUE(configtest::write_file(file("empty.cfg"), text));
    converted = convert({"--from", "psf1.cfg", "font.psf", "--to", file("empty.cfg"), "e.h"});
    EXPECT_NE(converted.out + converted.err, "");
    EXPECT_NE((converted.out + converted.err).find("No codes for Adafruit GFX"), std::string::npos)
        << converted.out << converted.err;
    EXPECT_EQ(testsupport::read_file_text(file("e.h")), "");
}

}  // namespace
