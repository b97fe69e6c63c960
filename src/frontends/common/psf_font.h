#pragma once
// Linux console fonts (PSF version 1 and 2, plain or gzip-compressed) with their
// Unicode tables: the glyphs the window front end and screen pictures draw text
// cells with.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace frontends {

struct PsfFont {
    int width = 0, height = 0;  // pixels of one glyph
    int row_bytes = 0;          // bytes of one glyph row, (width + 7) / 8
    size_t glyph_count = 0;
    std::vector<uint8_t> bitmaps;  // glyph_count * height * row_bytes, rows top first
    // Code point -> glyph; empty when the font has no Unicode table.
    std::unordered_map<char32_t, uint32_t> unicode;

    // Whether pixel (x, y) of a glyph is set; false outside the glyph.
    bool pixel(uint32_t glyph, int x, int y) const;
    // The glyph showing a code point. A code point the table lacks falls back to
    // U+FFFD, then "?", then glyph 0. A font without a Unicode table is taken to be in
    // PC order: the code point's CP437 byte is the glyph number.
    uint32_t glyph_for(char32_t code_point) const;
    // The glyph a text cell holding this CP437 byte shows (00h as a blank).
    uint32_t glyph_for_cp437(uint8_t byte) const;
};

// The largest font file accepted once decompressed; console fonts are a few KiB.
inline constexpr size_t kMaxPsfBytes = 4u << 20;
// Glyph sizes accepted: console fonts are at most 64 pixels either way.
inline constexpr int kMaxPsfGlyphSide = 64;

// Reads a font from the bytes of a file, which may be gzip-compressed. On failure
// returns nothing and says why in `error`.
std::optional<PsfFont> parse_psf(std::span<const uint8_t> data, std::string& error);
std::optional<PsfFont> load_psf_file(const std::string& path, std::string& error);

// Where the console font is: the file QUILLON_CONSOLE_FONT names, else
// Lat15-VGA16.psf.gz or Uni2-VGA16.psf.gz under /usr/share/consolefonts. Nothing,
// with a message naming the package to install, when none is there.
std::optional<std::string> find_console_font(std::string& error);
// The same with an explicit environment value and font directory, for tests.
std::optional<std::string> find_console_font(const char* environment_value,
                                             const std::string& directory, std::string& error);
// Finds and reads the console font.
std::optional<PsfFont> load_console_font(std::string& error);

}  // namespace frontends
