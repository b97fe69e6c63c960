#pragma once
// The small stroked font of the graphics library: printable ASCII drawn as line
// strokes on a grid of design units, scaled by the text magnification.
//
// Grid: x from 0 (glyphs are at most 5 units wide), y from 1 to 7. Row 0 is kept
// blank so that a bar starting one pixel below a line's top erases the whole text;
// capitals and digits stand on rows 1-5, lower case on rows 3-5, descenders reach
// row 7. Magnification m scales a unit to m/4 pixels (rounded down), so
// magnification 4 fills rows 1-7 of an 8-pixel line pitch and magnification 6
// rows 1-10 of a 14-pixel pitch.
#include <array>
#include <cstdint>

namespace platform {

// The lowest row a stroke may use, in units: the text height at magnification 4.
inline constexpr int kStrokeBottomUnit = 7;

// One stroke in design units: a line from (x1, y1) to (x2, y2), or a dot when
// `dot` is set (both ends equal).
struct StrokeSegment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool dot = false;
};

inline constexpr int kMaxGlyphSegments = 24;

struct GlyphStrokes {
    int advance = 0;  // units from this glyph's left edge to the next one's
    int count = 0;
    std::array<StrokeSegment, kMaxGlyphSegments> segments{};
};

// The strokes of a character. Bytes outside printable ASCII (32-126) draw a hollow
// box, so that an unexpected byte is visible rather than silently lost.
GlyphStrokes glyph_strokes(uint8_t ch);

// Design units to pixels at a magnification (1 to 10).
constexpr int stroke_pixels(int units, int magnification) { return units * magnification / 4; }
// Side of the square that draws a dot: 1 pixel up to magnification 5, 2 at 6 to 9.
constexpr int stroke_dot_size(int magnification) {
    return magnification < 2 ? 1 : (magnification + 2) / 4;
}

}  // namespace platform
