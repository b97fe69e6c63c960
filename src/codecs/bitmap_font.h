#pragma once
// A bitmap font as the built-in codecs exchange it: what the desktop formats (sfnt
// strikes, PCF, Windows FNT) hold of a font, apart from how the character store
// keeps it. The store adapter fills one from the store and puts one back.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace codecs {

struct BitmapGlyph {
    uint32_t code = 0;               // the font's own code (bank * 256 + CC)
    std::vector<uint32_t> unicode;   // the single code points the glyph stands for
    std::string name;                // empty when the glyph has none
    int32_t advance = 0;             // in pixels
    uint16_t width = 0, height = 0;  // the box of the rows
    // Where the box lies: its left column and its bottom row, counted from the
    // origin on the baseline (BDF's BBX offsets; y up).
    int32_t x_offset = 0, y_offset = 0;
    std::vector<uint8_t> rows;  // top row first, (width + 7) / 8 bytes a row, MSB leftmost

    uint32_t row_bytes() const { return (width + 7u) / 8u; }
    bool dot(uint32_t x, uint32_t y) const {
        if (x >= width || y >= height) return false;
        return (rows[y * row_bytes() + x / 8] >> (7 - x % 8) & 1) != 0;
    }
    void set_dot(uint32_t x, uint32_t y) {
        if (x < width && y < height) rows[y * row_bytes() + x / 8] |= uint8_t(0x80u >> (x % 8));
    }
};

// A font property as BDF and PCF keep them: a text (quoted in BDF) or a number.
struct FontProperty {
    std::string name;
    std::string text;  // the value of a text property
    int32_t number = 0;
    bool is_text = false;
};

struct BitmapFont {
    std::string family = "Quillon", style = "Regular";
    uint16_t pixel_size = 16;  // the height of the strike (ascent + descent)
    int32_t ascent = 15, descent = 1;
    uint16_t cell_width = 16;
    std::vector<FontProperty> properties;
    const FontProperty* property(std::string_view name) const {
        for (const FontProperty& p : properties)
            if (p.name == name) return &p;
        return nullptr;
    }
    std::vector<BitmapGlyph> glyphs;
};

}  // namespace codecs
