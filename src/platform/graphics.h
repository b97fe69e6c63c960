#pragma once
// The graphics library of the emulated PC: a framebuffer of palette indices in the
// mode of one adaptor, with viewports, pixels, lines, bars, images, palette and a
// small stroked font.
//
// The text adaptor is the one adaptor whose "pixels" are character cells: each cell
// holds a colour (the pixel plane) and a CP437 character (the glyph plane). Text is
// written a character a cell, one row high; bars and clears blank the cells. Its
// screen is as large as the front end that shows it, at least 80 x 25.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Adaptor numbers as detection reports them; any other value means none.
namespace adaptor {
inline constexpr int kNone = 0, kCga = 1, kMcga = 2, kEga = 3, kEga64 = 4, kEgaMono = 5,
                     kIbm8514 = 6, kHercMono = 7, kAtt400 = 8, kVga = 9, kPc3270 = 10,
                     kText = 20;  // apart from the graphics adaptors' numbers
}

// The text adaptor's smallest screen, in cells.
inline constexpr int kMinTextColumns = 80, kMinTextRows = 25;

// What adaptor detection answers; set by the front end or --adaptor.
struct AdaptorAnswer {
    int adaptor = adaptor::kNone;
    int mode = 0;
};

enum class PutMode { kCopy = 0, kXor = 1, kOr = 2 };

// A rectangle of pixels kept by get_image.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // row-major palette indices
};

struct Viewport {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool clip = true;
};

// One graphics mode of an adaptor.
struct ModeInfo {
    int width = 0, height = 0;
    int colours = 0;          // 2, 4, 16 or 256; a pixel keeps its low bits only
    bool monochrome = false;  // black and one foreground colour
    int cga_palette = -1;     // 0-3: the fixed colours of entries 1-3; -1 none
    bool cells = false;       // the text adaptor: a pixel is a character cell
};

// The character of a text adaptor cell: a CP437 byte (0-255), or a braille pattern
// kept as its code point (kBrailleBlank and up, U+2800-U+28FF), which holds 2 x 4
// dots where the half blocks of CP437 hold 1 x 2.
using CellGlyph = uint16_t;
inline constexpr CellGlyph kBrailleBlank = 0x2800;
// Whether a cell holds a braille pattern rather than a CP437 byte.
inline constexpr bool is_braille(CellGlyph glyph) {
    return glyph >= kBrailleBlank && glyph <= kBrailleBlank + 0xFF;
}

// A rectangle of screen pixels that a front end marks; empty while width is 0.
struct DotMarker {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DotMarker&) const = default;
};

struct Graphics {
    bool open = false;
    int adaptor = adaptor::kNone;
    int mode = 0;
    int width = 0, height = 0;  // pixels
    bool monochrome = false;
    int colours = 0;                    // of the open mode
    int cga_palette = -1;               // of the open mode, see ModeInfo
    std::vector<uint8_t> pixels;        // width * height palette indices
    std::array<uint8_t, 16> palette{};  // entry -> console colour number 0-15
    Viewport viewport;
    uint8_t colour = 15;  // colour of lines and text
    int text_magnification = 6;
    bool dirty = false;  // changed since the front end looked

    // The text adaptor only: the character of each cell (row-major, as pixels; see
    // CellGlyph), and the screen size its front end offers. A size change while the text adaptor is
    // open sets size_changed until the program opens graphics again.
    bool cells = false;
    std::vector<CellGlyph> glyphs;
    int text_columns = kMinTextColumns, text_rows = kMinTextRows;
    bool size_changed = false;
    int cursor_cell_x = -1, cursor_cell_y = -1;  // the cell cursor's screen cell; -1 none

    // The dot under the design screen's cursor, in screen pixels, for front ends that
    // magnify the picture: the cursor's few pixels are hard to find there. Empty
    // (width 0) while no cursor is shown; a clear of the screen under it empties it.
    DotMarker design_cursor;
};

// The mode an adaptor opens for a mode number. A mode the adaptor does not have
// gives its design-screen mode; an unknown adaptor gives a mode of size 0. The text
// adaptor's one mode (0) is 80 x 25 here; open_graphics gives it the offered size.
ModeInfo mode_info(int adaptor, int mode);

// The front end's offer for the text adaptor's screen, held to at least 80 x 25.
// Marks size_changed when the text adaptor is open and the size differs.
void offer_text_screen_size(Graphics& g, int columns, int rows);

// Opens the mode of an adaptor (see mode_info for the sizes); clears it, resets the
// palette, makes the whole screen the clipped viewport and the current colour the
// highest colour of the mode. An unknown adaptor leaves graphics closed, and every
// drawing operation then does nothing.
void open_graphics(Graphics& g, int adaptor, int mode);
void close_graphics(Graphics& g);
// Screen coordinates, inclusive. A rectangle that is reversed or leaves the screen
// is ignored (the viewport stays as it was).
void set_viewport(Graphics& g, int x1, int y1, int x2, int y2, bool clip);
void clear_viewport(Graphics& g);
void put_pixel(Graphics& g, int x, int y, uint8_t colour);
uint8_t get_pixel(const Graphics& g, int x, int y);      // viewport-relative; 0 off screen
void line(Graphics& g, int x1, int y1, int x2, int y2);  // current colour, solid
void bar(Graphics& g, int x1, int y1, int x2, int y2);   // empty fill: background
// Keeps the pixels of a viewport-relative rectangle (corners in either order);
// pixels off the screen read as 0. The rectangle is limited to the screen's size.
void get_image(const Graphics& g, int x1, int y1, int x2, int y2, Image& image);
// Puts an image with its top left at viewport-relative (x, y), clipped pixel by pixel.
void put_image(Graphics& g, int x, int y, const Image& image, PutMode mode);
// 16- and 256-colour modes: entries 0-15; EGA64: entries 0-3; four-colour CGA modes:
// only entry 0 (background), the others come from the palette number; two-colour
// modes: only entry 1 (the foreground). Other entries are ignored.
void set_palette(Graphics& g, int entry, uint8_t colour);
void set_colour(Graphics& g, uint8_t colour);
// 4 (CGA, line pitch 8) or 6 (line pitch 14); 4 to 10 are kept, others ignored.
void set_text_magnification(Graphics& g, int magnification);
int text_width(const Graphics& g, std::string_view text);
int text_height(const Graphics& g, std::string_view text);
// Draws text in the current colour with its top left at viewport-relative (x, y).
// The text adaptor writes one character a cell, clipped to the viewport.
void out_text_xy(Graphics& g, int x, int y, std::string_view text);
// The text adaptor only: puts a CP437 character in a colour into the viewport-relative
// cell (x, y), clipped. Does nothing in the other modes.
void put_cell(Graphics& g, int x, int y, uint8_t ch, uint8_t colour);
// The text adaptor's cursor, as a text mode's hardware cursor: it marks the cell at
// viewport-relative (x, y), where the front end puts its own cursor; remove takes it
// away. Opening graphics removes it.
void place_cell_cursor(Graphics& g, int x, int y);
// The design cursor's dot: width x height pixels at (x, y) of the viewport; a width
// of 0 takes the mark away.
void mark_design_cursor(Graphics& g, int x, int y, int width, int height);
void remove_cell_cursor(Graphics& g);
// The character of a screen cell of the text adaptor; a blank elsewhere.
CellGlyph cell_glyph(const Graphics& g, int x, int y);
// Puts the braille pattern of `dots` (bit n is the pattern's dot n + 1: 1-3 down the
// left column, 4-6 down the right, 7 and 8 the bottom left and right) at cell (x, y),
// clipped, as put_cell does.
void put_braille_cell(Graphics& g, int x, int y, uint8_t dots, uint8_t colour);

// The console colour (0-15) a person sees for a pixel value of the open mode.
uint8_t shown_colour(const Graphics& g, uint8_t pixel);
// The highest colour number of the open mode (colours - 1; 0 when closed).
int max_colour(const Graphics& g);

}  // namespace platform
