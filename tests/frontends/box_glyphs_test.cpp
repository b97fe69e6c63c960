#include "frontends/common/box_glyphs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "frontends/common/cp437.h"

namespace frontends {
namespace {

// The rows of an 8-pixel-wide glyph as bytes, leftmost pixel in the high bit.
std::vector<uint8_t> rows_of(const GlyphBitmap& g) {
    std::vector<uint8_t> rows;
    for (int y = 0; y < g.height; ++y) {
        uint8_t row = 0;
        for (int x = 0; x < 8; ++x)
            row = static_cast<uint8_t>(row | (g.pixel(x, y) ? 0x80 >> x : 0));
        rows.push_back(row);
    }
    return rows;
}

GlyphBitmap glyph(char32_t cp, int w = 8, int h = 16) {
    auto g = box_glyph(cp, w, h);
    EXPECT_TRUE(g) << std::hex << static_cast<uint32_t>(cp);
    return g ? *g : GlyphBitmap(w, h);
}

// 16 rows from runs of {count, row}.
std::vector<uint8_t> runs(std::initializer_list<std::pair<int, uint8_t>> parts) {
    std::vector<uint8_t> rows;
    for (auto [count, row] : parts) rows.insert(rows.end(), static_cast<size_t>(count), row);
    return rows;
}

TEST(BoxGlyphs, ExactRowsInAnEightBySixteenCell) {
    struct Case {
        char32_t cp;
        const char* what;
        std::vector<uint8_t> rows;
    };
    const Case cases[] = {
        {U'═', "double horizontal: rows 6 and 8",
         runs({{6, 0}, {1, 0xFF}, {1, 0}, {1, 0xFF}, {7, 0}})},
        {U'║', "double vertical: columns 2 and 4", runs({{16, 0x28}})},
        {U'╔', "outer corner at (2, 6), inner at (4, 8)",
         runs({{6, 0}, {1, 0x3F}, {1, 0x20}, {1, 0x2F}, {7, 0x28}})},
        {U'╬', "four inner corners", runs({{6, 0x28}, {1, 0xEF}, {1, 0}, {1, 0xEF}, {7, 0x28}})},
        {U'┼', "column 3 and row 7, the centre of ╬", runs({{7, 0x10}, {1, 0xFF}, {8, 0x10}})},
        {U'╤', "a single stem stops at the near double line",
         runs({{6, 0}, {1, 0xFF}, {1, 0}, {1, 0xFF}, {7, 0x10}})},
        {U'╓', "a single arm reaches the outer double line", runs({{7, 0}, {1, 0x3F}, {8, 0x28}})},
        {U'╟', "a single arm stops at the near double line",
         runs({{7, 0x28}, {1, 0x2F}, {8, 0x28}})},
        {U'█', "full block", runs({{16, 0xFF}})},
        {U'▀', "upper half", runs({{8, 0xFF}, {8, 0}})},
        {U'░', "25 % dither",
         runs({{1, 0x88},
               {1, 0x22},
               {1, 0x88},
               {1, 0x22},
               {1, 0x88},
               {1, 0x22},
               {1, 0x88},
               {1, 0x22},
               {1, 0x88},
               {1, 0x22},
               {1, 0x88},
               {1, 0x22},
               {1, 0x88},
               {1, 0x22},
               {1, 0x88},
               {1, 0x22}})},
    };
    for (const Case& c : cases) {
        const GlyphBitmap g = glyph(c.cp);
        ASSERT_EQ(g.width, 8);
        ASSERT_EQ(g.height, 16);
        EXPECT_EQ(rows_of(g), c.rows) << c.what;
    }
}

// The ink along one edge of a glyph: the rows of the left or right edge, the
// columns of the top or bottom one.
enum Edge { kTop, kRight, kBottom, kLeft };
std::vector<bool> edge(const GlyphBitmap& g, Edge e) {
    std::vector<bool> ink;
    const bool across = e == kTop || e == kBottom;
    const int n = across ? g.width : g.height;
    for (int i = 0; i < n; ++i) {
        if (e == kTop) ink.push_back(g.pixel(i, 0));
        if (e == kBottom) ink.push_back(g.pixel(i, g.height - 1));
        if (e == kLeft) ink.push_back(g.pixel(0, i));
        if (e == kRight) ink.push_back(g.pixel(g.width - 1, i));
    }
    return ink;
}

// What a line of each weight leaves on an edge at a cell size, taken from the
// straight lines: index 0 none, 1 light, 2 heavy, 3 double.
struct EdgePatterns {
    std::array<std::vector<bool>, 4> vertical, horizontal;  // on a top/bottom, on a left/right edge
};
EdgePatterns edge_patterns(int w, int h) {
    EdgePatterns p;
    p.vertical[0].assign(static_cast<size_t>(w), false);
    p.horizontal[0].assign(static_cast<size_t>(h), false);
    const char32_t verticals[] = {U'│', U'┃', U'║'}, horizontals[] = {U'─', U'━', U'═'};
    for (int i = 0; i < 3; ++i) {
        p.vertical[i + 1] = edge(glyph(verticals[i], w, h), kTop);
        p.horizontal[i + 1] = edge(glyph(horizontals[i], w, h), kLeft);
    }
    return p;
}

int weight_on(const EdgePatterns& p, const GlyphBitmap& g, Edge e) {
    const auto& patterns = (e == kTop || e == kBottom) ? p.vertical : p.horizontal;
    const std::vector<bool> ink = edge(g, e);
    for (int i = 0; i < 4; ++i)
        if (ink == patterns[i]) return i;
    return -1;
}

const std::vector<std::pair<int, int>> kSizes = {{8, 16},  {8, 14},  {8, 8},  {9, 15},
                                                 {12, 24}, {16, 32}, {32, 64}};

TEST(BoxGlyphs, CodePage437FramePiecesTouchTheEdgesTheyPointAt) {
    // The arms of CP437's box characters B3h-DAh, up right down left: - none,
    // s single, d double.
    const std::pair<uint8_t, const char*> pieces[] = {
        {0xB3, "s-s-"}, {0xB4, "s-ss"}, {0xB5, "s-sd"}, {0xB6, "d-ds"}, {0xB7, "--ds"},
        {0xB8, "--sd"}, {0xB9, "d-dd"}, {0xBA, "d-d-"}, {0xBB, "--dd"}, {0xBC, "d--d"},
        {0xBD, "d--s"}, {0xBE, "s--d"}, {0xBF, "--ss"}, {0xC0, "ss--"}, {0xC1, "ss-s"},
        {0xC2, "-sss"}, {0xC3, "sss-"}, {0xC4, "-s-s"}, {0xC5, "ssss"}, {0xC6, "sds-"},
        {0xC7, "dsd-"}, {0xC8, "dd--"}, {0xC9, "-dd-"}, {0xCA, "dd-d"}, {0xCB, "-ddd"},
        {0xCC, "ddd-"}, {0xCD, "-d-d"}, {0xCE, "dddd"}, {0xCF, "sd-d"}, {0xD0, "ds-s"},
        {0xD1, "-dsd"}, {0xD2, "-sds"}, {0xD3, "ds--"}, {0xD4, "sd--"}, {0xD5, "-ds-"},
        {0xD6, "-sd-"}, {0xD7, "dsds"}, {0xD8, "sdsd"}, {0xD9, "s--s"}, {0xDA, "-ss-"},
    };
    for (auto [w, h] : kSizes) {
        const EdgePatterns p = edge_patterns(w, h);
        ASSERT_NE(p.vertical[1], p.vertical[3]) << w << "x" << h << ": single and double differ";
        for (auto [byte, arms] : pieces) {
            const GlyphBitmap g = glyph(cp437_to_unicode(byte), w, h);
            for (Edge e : {kTop, kRight, kBottom, kLeft}) {
                const int want = arms[e] == 's' ? 1 : arms[e] == 'd' ? 3 : 0;
                EXPECT_EQ(weight_on(p, g, e), want)
                    << "byte " << std::hex << int(byte) << std::dec << " edge " << int(e) << " at "
                    << w << "x" << h;
            }
        }
    }
}

// Groups ink pixels that touch side by side, or corner to corner too when `corners`.
std::vector<std::vector<std::pair<int, int>>> components(const GlyphBitmap& g, bool corners) {
    std::vector<int> seen(static_cast<size_t>(g.width) * g.height, 0);
    std::vector<std::vector<std::pair<int, int>>> parts;
    for (int y0 = 0; y0 < g.height; ++y0)
        for (int x0 = 0; x0 < g.width; ++x0) {
            if (!g.pixel(x0, y0) || seen[static_cast<size_t>(y0) * g.width + x0]) continue;
            std::vector<std::pair<int, int>> part, todo = {{x0, y0}};
            seen[static_cast<size_t>(y0) * g.width + x0] = 1;
            while (!todo.empty()) {
                auto [x, y] = todo.back();
                todo.pop_back();
                part.push_back({x, y});
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (!corners && dx != 0 && dy != 0) continue;
                        const int nx = x + dx, ny = y + dy;
                        if (!g.pixel(nx, ny) || seen[static_cast<size_t>(ny) * g.width + nx])
                            continue;
                        seen[static_cast<size_t>(ny) * g.width + nx] = 1;
                        todo.push_back({nx, ny});
                    }
            }
            parts.push_back(part);
        }
    return parts;
}

TEST(BoxGlyphs, EveryLineRunsFromEdgeToEdgeAndUsesOnlyTheStraightLinesPatterns) {
    // Each connected stroke of a line character joins two or more edges (a line
    // that stopped short of the centre, or a corner that does not close, leaves a
    // stroke touching only one; only the arcs and diagonals step from corner to
    // corner of a pixel), and every edge shows
    // nothing or exactly what a straight line of some weight shows, so that any two
    // neighbours with lines of one weight meet pixel for pixel. The half lines and
    // dashes end inside the cell by design; the diagonals meet at the corners.
    for (auto [w, h] : kSizes) {
        const EdgePatterns p = edge_patterns(w, h);
        for (char32_t cp = 0x2500; cp <= 0x257F; ++cp) {
            const bool dashed = (cp >= 0x2504 && cp <= 0x250B) || (cp >= 0x254C && cp <= 0x254F);
            const bool half = cp >= 0x2574 && cp <= 0x257B;
            const bool diagonal = cp >= 0x2571 && cp <= 0x2573;
            const bool arc = cp >= 0x256D && cp <= 0x2570;
            const GlyphBitmap g = glyph(cp, w, h);
            char where[32];
            std::snprintf(where, sizeof where, "U+%04X at %dx%d", static_cast<unsigned>(cp), w, h);
            if (!diagonal) {
                for (Edge e : {kTop, kRight, kBottom, kLeft})
                    EXPECT_GE(weight_on(p, g, e), 0) << where << " edge " << e;
            }
            if (dashed || half) continue;
            for (const auto& part : components(g, arc || diagonal)) {
                bool touches[4] = {};
                for (auto [x, y] : part) {
                    touches[kTop] |= y == 0;
                    touches[kBottom] |= y == h - 1;
                    touches[kLeft] |= x == 0;
                    touches[kRight] |= x == w - 1;
                }
                EXPECT_GE(touches[0] + touches[1] + touches[2] + touches[3], 2) << where;
            }
        }
        // The diagonals end in the corners.
        EXPECT_TRUE(glyph(U'╱', w, h).pixel(w - 1, 0) && glyph(U'╱', w, h).pixel(0, h - 1)) << w;
        EXPECT_TRUE(glyph(U'╲', w, h).pixel(0, 0) && glyph(U'╲', w, h).pixel(w - 1, h - 1)) << w;
    }
}

int ink(const GlyphBitmap& g) {
    int n = 0;
    for (uint8_t b : g.bits) n += b;
    return n;
}

GlyphBitmap combined(std::initializer_list<char32_t> parts, int w, int h, bool& overlap) {
    GlyphBitmap out(w, h);
    overlap = false;
    for (char32_t cp : parts) {
        const GlyphBitmap g = glyph(cp, w, h);
        for (size_t i = 0; i < g.bits.size(); ++i) {
            overlap |= g.bits[i] && out.bits[i];
            out.bits[i] |= g.bits[i];
        }
    }
    return out;
}

TEST(BoxGlyphs, BlockElementsFitTogetherAtEverySize) {
    // Halves and quadrants cover the cell once, with odd sides too; the composite
    // quadrants are their parts.
    struct Case {
        char32_t whole;
        std::initializer_list<char32_t> parts;
    };
    const Case cases[] = {
        {U'█', {U'▀', U'▄'}},
        {U'█', {U'▌', U'▐'}},
        {U'█', {U'▘', U'▝', U'▖', U'▗'}},
        {U'▀', {U'▘', U'▝'}},
        {U'▌', {U'▘', U'▖'}},
        {U'▙', {U'▘', U'▖', U'▗'}},
        {U'▚', {U'▘', U'▗'}},
        {U'▛', {U'▘', U'▝', U'▖'}},
        {U'▜', {U'▘', U'▝', U'▗'}},
        {U'▞', {U'▝', U'▖'}},
        {U'▟', {U'▝', U'▖', U'▗'}},
        {U'█', {U'░', U'▓'}},  // light and dark shades are each other's complement
    };
    for (auto [w, h] : kSizes) {
        EXPECT_EQ(ink(glyph(U'█', w, h)), w * h);
        for (const Case& c : cases) {
            bool overlap = false;
            EXPECT_EQ(combined(c.parts, w, h, overlap), glyph(c.whole, w, h))
                << int(c.whole) << " at " << w << "x" << h;
            EXPECT_FALSE(overlap) << int(c.whole) << " at " << w << "x" << h;
        }
    }
    // Eighths: the lower ones grow from the bottom edge, the left ones from the left.
    for (int n = 1; n <= 8; ++n) {
        const GlyphBitmap lower = glyph(static_cast<char32_t>(0x2580 + n)),
                          left = glyph(static_cast<char32_t>(0x2590 - n));
        EXPECT_EQ(ink(lower), 8 * 2 * n) << n;
        EXPECT_TRUE(lower.pixel(0, 15) && lower.pixel(7, 16 - 2 * n) && !lower.pixel(0, 15 - 2 * n))
            << n;
        EXPECT_EQ(ink(left), 16 * n) << n;
        EXPECT_TRUE(left.pixel(n - 1, 0) && !left.pixel(n, 0)) << n;
    }
    EXPECT_EQ(rows_of(glyph(U'▔'))[0], 0xFF);
    EXPECT_EQ(rows_of(glyph(U'▔'))[2], 0x00);
    EXPECT_EQ(rows_of(glyph(U'▕')), runs({{16, 0x01}}));
}

TEST(BoxGlyphs, ShadesAreQuarterHalfAndThreeQuarterDithersThatTile) {
    const std::pair<char32_t, int> shades[] = {{U'░', 25}, {U'▒', 50}, {U'▓', 75}};
    for (auto [cp, percent] : shades) {
        const GlyphBitmap g = glyph(cp);
        EXPECT_EQ(ink(g) * 100, percent * 8 * 16) << percent;
        // A pattern of period 4 x 2 continues across the cell's edges.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(g.pixel(x, y), g.pixel((x + 4) % 8, (y + 2) % 16))
                    << percent << ": " << x << "," << y;
        for (int y = 0; y < 16; ++y) {
            int row_ink = 0;
            for (int x = 0; x < 8; ++x) row_ink += g.pixel(x, y);
            EXPECT_EQ(row_ink * 100, percent * 8)
                << percent << ": row " << y << " (dithered, not striped)";
        }
    }
    EXPECT_EQ(rows_of(glyph(U'▒'))[0], 0xAA);
    EXPECT_EQ(rows_of(glyph(U'▒'))[1], 0x55);
}

TEST(BoxGlyphs, OtherCodePointsAndUnusableSizesGiveNothing) {
    // In CP437 exactly B0h-DFh are box, block and shade characters.
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp437_to_unicode(static_cast<uint8_t>(b));
        EXPECT_EQ(box_glyph(cp, 8, 16).has_value(), b >= 0xB0 && b <= 0xDF) << std::hex << b;
        EXPECT_EQ(is_box_glyph(cp), b >= 0xB0 && b <= 0xDF) << std::hex << b;
    }
    for (char32_t cp :
         {U'\0', U'A', U'\u24FF', U'\u25A0', U'\uFFFD', char32_t{0x10FFFF}, char32_t{0xFFFFFFFF}})
        EXPECT_FALSE(box_glyph(cp, 8, 16)) << static_cast<uint32_t>(cp);
    for (auto [w, h] : std::vector<std::pair<int, int>>{
             {0, 16}, {8, 0}, {-8, 16}, {8, -1}, {kMaxBoxGlyphSide + 1, 16}, {8, 100000}})
        EXPECT_FALSE(box_glyph(U'═', w, h)) << w << "x" << h;
    // Tiny and the largest cells are drawn within their bitmaps.
    for (char32_t cp = 0x2500; cp <= 0x259F; ++cp)
        for (auto [w, h] : std::vector<std::pair<int, int>>{
                 {1, 1}, {2, 3}, {3, 2}, {kMaxBoxGlyphSide, kMaxBoxGlyphSide}}) {
            auto g = box_glyph(cp, w, h);
            ASSERT_TRUE(g);
            EXPECT_EQ(g->bits.size(), static_cast<size_t>(w) * h);
        }
}

// Each braille dot is a square in its own eighth of the cell: dot 1 top left, dot 4
// top right, dots 7 and 8 on the bottom row; nothing else is inked.
TEST(BoxGlyphs, BrailleDotsAreSquaresInTheirPartOfTheCell) {
    struct Case {
        uint8_t dots;
        int column, row;  // of the one dot set, in 2 x 4 parts
    };
    const Case cases[] = {{0x01, 0, 0}, {0x04, 0, 2}, {0x08, 1, 0}, {0x40, 0, 3}, {0x80, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dots));
        const GlyphBitmap g = braille_glyph(c.dots, 8, 16);
        ASSERT_EQ(g.width, 8);
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                if (!g.pixel(x, y)) continue;
                ++inked;
                EXPECT_EQ(x / 4, c.column) << x << "," << y;
                EXPECT_EQ(y / 4, c.row) << x << "," << y;
            }
        EXPECT_EQ(inked, 4) << "a 2 x 2 square in an 8 x 16 cell";
    }
    EXPECT_EQ(braille_glyph(0x00, 8, 16), GlyphBitmap(8, 16));
    EXPECT_EQ(braille_glyph(0xFF, 0, 16).width, 0);
}

}  // namespace
}  // namespace frontends
