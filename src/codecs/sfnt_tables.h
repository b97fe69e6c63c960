#pragma once
// The parts of an sfnt writer that its tables share: the glyph order, the font
// units, and the table builders. Internal to codecs/.
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/bitmap_font.h"

namespace codecs::sfnt {

struct Table {
    std::string tag;  // four characters
    std::vector<uint8_t> data;
};

// Glyph 0 is .notdef (a blank of the cell width); glyph i + 1 is font.glyphs[i].
struct Layout {
    const BitmapFont* font = nullptr;
    // Font units per pixel: unitsPerEm is pixel_size times this, so that every pixel
    // measure is a whole number of font units and comes back exact at the strike's size.
    uint32_t units_per_pixel = 1;
    uint32_t units_per_em = 16;
    uint16_t glyph_count = 1;
    bool fixed_pitch = true;
    int32_t advance_max = 0, x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    int32_t min_lsb = 0, min_rsb = 0, max_extent = 0;
};

// The glyph of glyph index i (null for .notdef), its advance and box.
const BitmapGlyph* glyph_at(const Layout& layout, uint16_t index);
int32_t advance_at(const Layout& layout, uint16_t index);

// Checks that the font fits the 8-bit fields of a strike; the refusal text, or empty.
std::string check_strike_limits(const BitmapFont& font);
Layout lay_out(const BitmapFont& font);

// What maxp says of the outlines.
struct OutlineCounts {
    uint32_t max_points = 0, max_contours = 0;
};

Table head_table(const Layout& layout, uint16_t index_to_loc_format);
Table hhea_table(const Layout& layout);
// The left side bearings: of the boxes, or (for outlines) of the leftmost dots, as
// TrueType places a glyph by its outline's xMin.
enum class Bearings : uint8_t { kBoxes, kOutlines };
Table hmtx_table(const Layout& layout, Bearings bearings);
// The leftmost set dot of the glyph in font units; 0 for a glyph without dots.
int32_t outline_left(const Layout& layout, const BitmapGlyph& g);
// Version 0.5 without outlines; 1.0 with the counts of the outlines given.
Table maxp_table(const Layout& layout, const OutlineCounts* outlines);
Table name_table(const BitmapFont& font);
Table os2_table(const Layout& layout);
Table post_table(const Layout& layout);
Table cmap_table(const Layout& layout);
// EBLC and EBDT of one strike.
std::vector<Table> strike_tables(const Layout& layout);

// The refusal text when a glyph's outline would leave glyf's 16-bit coordinates.
std::string check_outline_limits(const Layout& layout);
// glyf and loca (long offsets): each run of dots of a row one rectangle.
std::vector<Table> outline_tables(const Layout& layout, OutlineCounts& counts);

// The sfnt file of the tables (sorted by tag here), with the table checksums and
// head's checkSumAdjustment set.
std::vector<uint8_t> assemble(std::vector<Table> tables);

// A collection ('ttcf' 1.0) of whole sfnt files: each one's table directory and
// tables in turn, its table offsets made to count from the collection's start.
std::vector<uint8_t> collect(const std::vector<std::vector<uint8_t>>& faces);

}  // namespace codecs::sfnt
