#include "frontends/common/box_glyphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace frontends {
namespace {

// How a line leaves the cell's centre towards one edge.
enum Weight : uint8_t { kNone = 0, kLight = 1, kHeavy = 2, kDouble = 3 };
enum Arm { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
using Arms = std::array<Weight, 4>;

// The arms of U+2500-U+257F, up, right, down, left: 0 none, 1 light, 2 heavy,
// 3 double. "" marks the dashed lines, arcs and diagonals, drawn otherwise.
constexpr const char* kArmTable[128] = {
    "0101", "0202", "1010", "2020", "",     "",     "",     "",     "",     "", "", "",  // 2500
    "0110", "0210", "0120", "0220", "0011", "0012", "0021", "0022",                      // 250C
    "1100", "1200", "2100", "2200", "1001", "1002", "2001", "2002",                      // 2514
    "1110", "1210", "2110", "1120", "2120", "2210", "1220", "2220",                      // 251C
    "1011", "1012", "2011", "1021", "2021", "2012", "1022", "2022",                      // 2524
    "0111", "0112", "0211", "0212", "0121", "0122", "0221", "0222",                      // 252C
    "1101", "1102", "1201", "1202", "2101", "2102", "2201", "2202",                      // 2534
    "1111", "1112", "1211", "1212", "2111", "1121", "2121", "2112",                      // 253C
    "2211", "1122", "1221", "2212", "1222", "2122", "2221", "2222",                      // 2544
    "",     "",     "",     "",                                                          // 254C
    "0303", "3030", "0310", "0130", "0330", "0013", "0031", "0033",                      // 2550
    "1300", "3100", "3300", "1003", "3001", "3003",                                      // 2558
    "1310", "3130", "3330", "1013", "3031", "3033",                                      // 255E
    "0313", "0131", "0333", "1303", "3101", "3303", "1313", "3131", "3333",              // 2564
    "",     "",     "",     "",     "",     "",     "",                                  // 256D
    "0001", "1000", "0100", "0010", "0002", "2000", "0200", "0020",                      // 2574
    "0201", "1020", "0102", "2010",                                                      // 257C
};

// Where the lines of a cell lie; see the header.
struct Geometry {
    int w, h, t, cx, cy;
};

Geometry geometry(int w, int h) {
    const int t = std::max(1, std::min(w, h / 2) / 8);
    return {w, h, t, (w - t) / 2, (h - t) / 2};
}

// The band across an arm that one of its lines covers: for the up and down arms a
// column range, for the left and right arms a row range. Side 0 of a double line is
// the left or upper one, side 1 the right or lower one.
struct Band {
    int from, to;
};
Band light_band(int centre, int t) { return {centre, centre + t}; }
Band heavy_band(int centre, int t) { return {centre - t, centre + 2 * t}; }
Band double_band(int centre, int t, int side) {
    return side == 0 ? Band{centre - t, centre} : Band{centre + t, centre + 2 * t};
}

// Draws a line of an arm from its edge of the cell into the centre, as deep as
// `level` says: 1 through the near line of the crossing band, 2 through its centre
// line, 3 through its far line (so that a corner's outer line meets the other
// arm's outer line).
void draw_arm_line(GlyphBitmap& g, const Geometry& m, Arm arm, Band band, int level) {
    const int t = m.t;
    switch (arm) {
        case kUp: g.fill(band.from, 0, band.to, m.cy - t + level * t); break;
        case kDown: g.fill(band.from, m.cy + 2 * t - level * t, band.to, m.h); break;
        case kLeft: g.fill(0, band.from, m.cx - t + level * t, band.to); break;
        case kRight: g.fill(m.cx + 2 * t - level * t, band.from, m.w, band.to); break;
    }
}

Arm opposite(Arm a) { return static_cast<Arm>((a + 2) % 4); }
// The arms at right angles to an arm: side 0 is left of a vertical arm and above a
// horizontal one, matching the sides of its double line.
Arm side_arm(Arm a, int side) {
    if (a == kUp || a == kDown) return side == 0 ? kLeft : kRight;
    return side == 0 ? kUp : kDown;
}

int light_level(const Arms& arms, Arm a) {
    if (arms[opposite(a)] != kNone) return 3;  // a straight line runs through
    const Weight p0 = arms[side_arm(a, 0)], p1 = arms[side_arm(a, 1)];
    if (p0 == kNone && p1 == kNone) return 2;  // a half line ends at the centre
    if (p0 == kHeavy || p1 == kHeavy) return 1;
    if (p0 == kDouble && p1 == kDouble) return 1;  // ╧ ╤ ╟ ╢: stop at the near line
    if (p0 == kDouble || p1 == kDouble) return 3;  // ╒ ╓: reach the corner's outer line
    return 2;
}

int heavy_level(const Arms& arms, Arm a) {
    if (arms[opposite(a)] != kNone) return 3;
    for (int side : {0, 1})
        if (arms[side_arm(a, side)] == kHeavy || arms[side_arm(a, side)] == kDouble) return 3;
    return 2;
}

// One line of a double arm: it turns into the perpendicular arm on its own side
// (an inner corner), crosses a light one, or, with nothing on its side, runs on to
// the far line of the other side (an outer corner).
int double_level(const Arms& arms, Arm a, int side) {
    const Weight own = arms[side_arm(a, side)], other = arms[side_arm(a, 1 - side)];
    if (own == kDouble || own == kHeavy) return 1;
    if (own == kLight) return 2;
    if (arms[opposite(a)] != kNone) return 3;
    return other == kDouble || other == kHeavy ? 3 : 2;
}

void draw_arms(GlyphBitmap& g, const Geometry& m, const Arms& arms) {
    for (Arm a : {kUp, kRight, kDown, kLeft}) {
        const int centre = (a == kUp || a == kDown) ? m.cx : m.cy;
        switch (arms[a]) {
            case kNone: break;
            case kLight:
                draw_arm_line(g, m, a, light_band(centre, m.t), light_level(arms, a));
                break;
            case kHeavy:
                draw_arm_line(g, m, a, heavy_band(centre, m.t), heavy_level(arms, a));
                break;
            case kDouble:
                for (int side : {0, 1})
                    draw_arm_line(g, m, a, double_band(centre, m.t, side),
                                  double_level(arms, a, side));
                break;
        }
    }
}

// A line broken into `dashes` equal parts, each ending in a gap, so that a row of
// such cells continues the pattern.
void draw_dashes(GlyphBitmap& g, const Geometry& m, int dashes, bool heavy, bool vertical) {
    const int length = vertical ? m.h : m.w;
    const int centre = vertical ? m.cx : m.cy;
    const Band band = heavy ? heavy_band(centre, m.t) : light_band(centre, m.t);
    const int gap = std::max(1, length / (2 * dashes));
    for (int i = 0; i < dashes; ++i) {
        const int from = (i * length + dashes / 2) / dashes;
        const int to = ((i + 1) * length + dashes / 2) / dashes - gap;
        if (to <= from) continue;
        if (vertical)
            g.fill(band.from, from, band.to, to);
        else
            g.fill(from, band.from, to, band.to);
    }
}

// Inks a t x t square centred on the point (x, y).
void dot(GlyphBitmap& g, double x, double y, int t) {
    const int left = static_cast<int>(std::lround(x - t / 2.0));
    const int top = static_cast<int>(std::lround(y - t / 2.0));
    g.fill(left, top, left + t, top + t);
}

// A light corner with a rounded bend: the arm straight from the edge in direction
// (0, sy), a quarter circle, then the arm straight to the edge in direction (sx, 0).
void draw_arc(GlyphBitmap& g, const Geometry& m, int sx, int sy) {
    const double xc = m.cx + m.t / 2.0, yc = m.cy + m.t / 2.0;
    const int r = std::max(1, std::min(m.w - m.cx, m.h - m.cy) / 2);
    const Band column = light_band(m.cx, m.t), row = light_band(m.cy, m.t);
    if (sy > 0)
        g.fill(column.from, m.cy + r, column.to, m.h);
    else
        g.fill(column.from, 0, column.to, m.cy + m.t - r);
    if (sx > 0)
        g.fill(m.cx + r, row.from, m.w, row.to);
    else
        g.fill(0, row.from, m.cx + m.t - r, row.to);
    const double ox = xc + sx * r, oy = yc + sy * r;  // the circle's centre
    const int steps = 16 * r;
    for (int i = 0; i <= steps; ++i) {
        const double angle = 1.5707963267948966 * i / steps;
        dot(g, ox - sx * r * std::cos(angle), oy - sy * r * std::sin(angle), m.t);
    }
}

// A straight line from corner to corner, its end pixels in the corner pixels so
// that a diagonal through neighbouring cells joins.
void draw_diagonal(GlyphBitmap& g, const Geometry& m, bool rising) {
    const double half = m.t / 2.0;
    const double x0 = half, x1 = m.w - half, y0 = rising ? m.h - half : half,
                 y1 = rising ? half : m.h - half;
    const int steps = 4 * (m.w + m.h);
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        dot(g, x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, m.t);
    }
}

void draw_line_character(GlyphBitmap& g, const Geometry& m, char32_t cp) {
    if (cp >= 0x2504 && cp <= 0x250B) {
        const int o = static_cast<int>(cp - 0x2504);
        draw_dashes(g, m, o < 4 ? 3 : 4, (o & 1) != 0, (o & 2) != 0);
    } else if (cp >= 0x254C && cp <= 0x254F) {
        const int o = static_cast<int>(cp - 0x254C);
        draw_dashes(g, m, 2, (o & 1) != 0, (o & 2) != 0);
    } else if (cp >= 0x256D && cp <= 0x2570) {
        static constexpr int kDirections[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};  // ╭ ╮ ╯ ╰
        const int* d = kDirections[cp - 0x256D];
        draw_arc(g, m, d[0], d[1]);
    } else if (cp >= 0x2571 && cp <= 0x2573) {
        if (cp != 0x2572) draw_diagonal(g, m, true);
        if (cp != 0x2571) draw_diagonal(g, m, false);
    } else {
        const char* code = kArmTable[cp - 0x2500];
        if (!code || std::char_traits<char>::length(code) != 4) return;
        Arms arms{};
        for (int i = 0; i < 4; ++i) arms[i] = static_cast<Weight>(code[i] - '0');
        draw_arms(g, m, arms);
    }
}

// Eighths of a side, rounded, so that halves split an odd side the same way for
// the lower and upper (or left and right) half blocks.
int eighths(int side, int n) { return (n * side + 4) / 8; }

bool shade(int level, int x, int y) {
    const bool quarter = (y % 2 == 0) ? (x % 4 == 0) : (x % 4 == 2);
    switch (level) {
        case 1: return quarter;
        case 2: return (x + y) % 2 == 0;
        default: return !quarter;
    }
}

void draw_block_element(GlyphBitmap& g, char32_t cp) {
    const int w = g.width, h = g.height;
    const int split_x = eighths(w, 4), split_y = h - eighths(h, 4);  // left and upper halves
    if (cp == 0x2580) {
        g.fill(0, 0, w, split_y);  // ▀
    } else if (cp <= 0x2588) {
        g.fill(0, h - eighths(h, static_cast<int>(cp - 0x2580)), w, h);  // ▁ … █
    } else if (cp <= 0x258F) {
        g.fill(0, 0, eighths(w, static_cast<int>(0x2590 - cp)), h);  // ▉ … ▏
    } else if (cp == 0x2590) {
        g.fill(split_x, 0, w, h);  // ▐
    } else if (cp <= 0x2593) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) g.set(x, y, shade(static_cast<int>(cp - 0x2590), x, y));
    } else if (cp == 0x2594) {
        g.fill(0, 0, w, eighths(h, 1));  // ▔
    } else if (cp == 0x2595) {
        g.fill(w - eighths(w, 1), 0, w, h);  // ▕
    } else {
        // The quadrants ▖ … ▟, as bits: 1 upper left, 2 upper right, 4 lower left,
        // 8 lower right.
        static constexpr uint8_t kQuadrants[10] = {4,         8,         1, 1 | 4 | 8, 1 | 8,
                                                   1 | 2 | 4, 1 | 2 | 8, 2, 2 | 4,     2 | 4 | 8};
        const uint8_t q = kQuadrants[cp - 0x2596];
        if (q & 1) g.fill(0, 0, split_x, split_y);
        if (q & 2) g.fill(split_x, 0, w, split_y);
        if (q & 4) g.fill(0, split_y, split_x, h);
        if (q & 8) g.fill(split_x, split_y, w, h);
    }
}

}  // namespace

GlyphBitmap::GlyphBitmap(int w, int h) {
    if (w < 1 || h < 1) return;
    width = w;
    height = h;
    bits.assign(static_cast<size_t>(w) * h, 0);
}

bool GlyphBitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return bits[static_cast<size_t>(y) * width + x] != 0;
}

void GlyphBitmap::set(int x, int y, bool on) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    bits[static_cast<size_t>(y) * width + x] = on ? 1 : 0;
}

void GlyphBitmap::fill(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width), y1 = std::min(y1, height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) bits[static_cast<size_t>(y) * width + x] = 1;
}

bool is_box_glyph(char32_t code_point) { return code_point >= 0x2500 && code_point <= 0x259F; }

std::optional<GlyphBitmap> box_glyph(char32_t code_point, int width, int height) {
    if (!is_box_glyph(code_point)) return std::nullopt;
    if (width < 1 || height < 1 || width > kMaxBoxGlyphSide || height > kMaxBoxGlyphSide)
        return std::nullopt;
    GlyphBitmap g(width, height);
    if (code_point < 0x2580)
        draw_line_character(g, geometry(width, height), code_point);
    else
        draw_block_element(g, code_point);
    return g;
}

GlyphBitmap braille_glyph(uint8_t dots, int width, int height) {
    if (width < 1 || height < 1 || width > kMaxBoxGlyphSide || height > kMaxBoxGlyphSide) return {};
    GlyphBitmap g(width, height);
    // Bit n of the pattern: its column and row of the 2 x 4 dots.
    static constexpr int kColumn[8] = {0, 0, 0, 1, 1, 1, 0, 1};
    static constexpr int kRow[8] = {0, 1, 2, 0, 1, 2, 3, 3};
    const int side = std::max(1, width / 4);
    for (int bit = 0; bit < 8; ++bit) {
        if ((dots >> bit & 1) == 0) continue;
        const int cx = (2 * kColumn[bit] + 1) * width / 4, cy = (2 * kRow[bit] + 1) * height / 8;
        g.fill(cx - side / 2, cy - side / 2, cx - side / 2 + side, cy - side / 2 + side);
    }
    return g;
}

}  // namespace frontends
