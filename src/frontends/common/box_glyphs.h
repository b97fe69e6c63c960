#pragma once
// Box-drawing characters (U+2500-U+257F) and block elements (U+2580-U+259F) drawn
// at the size of a text cell instead of taken from the console font. Console fonts
// often show the double-line frames with single lines, or leave a gap at the cell's
// edge; drawn here, every line runs to the edges it points at, so that frames built
// of neighbouring cells join without a seam.
//
// Geometry, for a cell of width W and height H: a line is t = max(1, min(W, H / 2) / 8)
// pixels thick (1 in an 8 x 16 cell). The light vertical line covers the columns
// [cx, cx + t) with cx = (W - t) / 2 (column 3 of 8); the light horizontal line the
// rows [cy, cy + t) with cy = (H - t) / 2 (row 7 of 16). A double line is two lines
// of t with a gap of t between them, centred on the light line (columns 2 and 4,
// rows 6 and 8); a heavy line fills the same 3t band. So ┼, ╬ and ┃ share a centre.
#include <cstdint>
#include <optional>
#include <vector>

namespace frontends {

// A glyph as one byte a pixel (1 ink, 0 paper), rows top first.
struct GlyphBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> bits;  // width * height

    GlyphBitmap() = default;
    GlyphBitmap(int w, int h);  // all paper; a side below 1 makes an empty bitmap
    // Whether pixel (x, y) is ink; false outside the bitmap.
    bool pixel(int x, int y) const;
    // Inks pixel (x, y); outside the bitmap nothing happens, so that shapes can be
    // drawn without clipping them first.
    void set(int x, int y, bool on = true);
    // Inks the rectangle [x0, x1) x [y0, y1), clipped to the bitmap.
    void fill(int x0, int y0, int x1, int y1);
    bool operator==(const GlyphBitmap&) const = default;
};

// Cells larger than this either way are refused (box_glyph answers nothing).
inline constexpr int kMaxBoxGlyphSide = 256;

// True for the code points box_glyph draws: all of U+2500-U+259F.
bool is_box_glyph(char32_t code_point);

// The glyph of a box-drawing or block character at a cell of width x height pixels;
// nothing for any other code point, or a side below 1 or above kMaxBoxGlyphSide.
// The shades U+2591-U+2593 are 25 %, 50 % and 75 % dither patterns that tile
// without a seam when the width is a multiple of 4 and the height even.
std::optional<GlyphBitmap> box_glyph(char32_t code_point, int width, int height);

// The braille pattern U+2800 + dots at a cell of width x height pixels: the cell is
// split into two columns and four rows, and each dot set is a square of a quarter of
// the width (at least 1 pixel) centred in its part. An empty bitmap for a side below
// 1 or above kMaxBoxGlyphSide.
GlyphBitmap braille_glyph(uint8_t dots, int width, int height);

}  // namespace frontends
