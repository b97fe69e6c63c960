/*
 * Exercises the in-memory screen: opening adaptor modes, drawing, copying images, palettes and
 * text, each checked against the raw pixel buffer. That buffer holds one byte per pixel, row by
 * row, and the helpers read it in screen coordinates, while the drawing calls take coordinates
 * relative to the viewport. Most tests start from a fresh 16-colour screen, draw, then compare
 * single pixels or the list of pixels that are not 0. What is stored and what is shown are
 * separate: pixels hold colour numbers, and the palette is applied when shown_colour is asked.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "platform/stroke_font.h"

namespace platform {
namespace {

// Mode 2 gives 640 x 480 in 16 colours. Opening also sets the viewport to the whole screen and the
// drawing colour to 15, which tests that never call set_colour or set_viewport rely on.
Graphics vga() {
    Graphics g;
    open_graphics(g, adaptor::kVga, 2);
    return g;
}

// Screen pixels (not viewport-relative) that are not 0.
std::vector<std::pair<int, int>> set_pixels(const Graphics& g) {
    // Pairs are (x, y), but they are gathered row by row, so the list is ordered by y first. A
    // closed screen has no rows and gives an empty list.
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.pixels[static_cast<size_t>(y) * g.width + x]) out.emplace_back(x, y);
    return out;
}

// There is no range check, so x and y must lie on the screen: on a 640-wide screen (101, 51) reads
// index 51 * 640 + 101 = 32741.
uint8_t at(const Graphics& g, int x, int y) {
    return g.pixels[static_cast<size_t>(y) * g.width + x];
}

// The round brackets matter: they ask for w * h copies of value, where braces would make a vector
// of just those two numbers.
Image solid(int w, int h, uint8_t value) {
    return Image{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, value)};
}

// A mode number means something only together with its adaptor: 0 is 320 x 200 on kCga, 640 x 480
// on kIbm8514 and 720 x 348 on kHercMono. The table therefore pins the pair, not the mode alone.
TEST(GraphicsModes, EveryAdaptorOpensItsDesignModeAtItsSize) {
    struct Case {
        int adaptor, mode, width, height, colours;
        bool monochrome;
    };
    const Case cases[] = {
        {adaptor::kCga, 3, 320, 200, 4, false},     {adaptor::kCga, 0, 320, 200, 4, false},
        {adaptor::kCga, 4, 640, 200, 2, true},      {adaptor::kMcga, 5, 640, 480, 2, true},
        {adaptor::kEga, 1, 640, 350, 16, false},    {adaptor::kEga64, 1, 640, 350, 4, false},
        {adaptor::kEgaMono, 3, 640, 350, 2, true},  {adaptor::kIbm8514, 0, 640, 480, 256, false},
        {adaptor::kHercMono, 0, 720, 348, 2, true}, {adaptor::kAtt400, 5, 640, 400, 2, true},
        {adaptor::kVga, 2, 640, 480, 16, false},    {adaptor::kPc3270, 0, 720, 350, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("adaptor " + std::to_string(c.adaptor) + " mode " + std::to_string(c.mode));
        Graphics g;
        g.pixels.assign(10, 7);  // left over from before: must be replaced
        open_graphics(g, c.adaptor, c.mode);
        EXPECT_TRUE(g.open);
        EXPECT_EQ(g.mode, c.mode);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        EXPECT_EQ(g.colours, c.colours);
        EXPECT_EQ(max_colour(g), c.colours - 1);
        EXPECT_EQ(g.monochrome, c.monochrome);
        EXPECT_EQ(g.pixels.size(), static_cast<size_t>(c.width) * c.height);
        // The ten leftover 7s would show up here if opening only resized the buffer, because a
        // resize keeps the old elements.
        EXPECT_TRUE(set_pixels(g).empty());
        EXPECT_EQ(g.viewport.x2, c.width - 1);
        EXPECT_EQ(g.viewport.y2, c.height - 1);
        // Drawing starts in the highest colour of the mode, for example 15 with 16 colours and 1
        // in monochrome.
        EXPECT_EQ(g.colour, c.colours - 1);
    }
}

// The two mistakes end differently: a bad mode on a known adaptor still opens a usable screen,
// while a bad adaptor leaves it closed with no pixel buffer at all.
TEST(GraphicsModes, UnknownModeFallsBackAndUnknownAdaptorDrawsNothing) {
    Graphics g;
    open_graphics(g, adaptor::kVga, 77);
    EXPECT_EQ(g.mode, 2);
    EXPECT_EQ(g.height, 480);

    // The values include a negative one, so a check against an upper bound alone would not be
    // enough.
    for (int a : {adaptor::kNone, 11, -1}) {
        Graphics none;
        open_graphics(none, a, 0);
        EXPECT_FALSE(none.open);
        EXPECT_EQ(none.width, 0);
        // Every operation must be harmless on a closed screen.
        set_viewport(none, 0, 0, 10, 10, true);
        clear_viewport(none);
        put_pixel(none, 0, 0, 1);
        line(none, 0, 0, 100, 100);
        bar(none, 0, 0, 5, 5);
        put_image(none, 0, 0, solid(3, 3, 1), PutMode::kOr);
        out_text_xy(none, 0, 0, "Text");
        Image image;
        get_image(none, 0, 0, 11, 11, image);
        // With no screen to limit the rectangle to, the 12 x 12 request comes back as an image of
        // no width.
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(get_pixel(none, 0, 0), 0);
        EXPECT_TRUE(none.pixels.empty());
    }
}

// The two screen pixels, 0101 and 1010 in binary, are chosen so that each mode gives a different
// result when combined with 0011 or 0100.
TEST(GraphicsImages, PutModesCopyXorAndOr) {
    Graphics g = vga();
    put_pixel(g, 10, 10, 0x5);
    put_pixel(g, 11, 10, 0xA);
    Image image{2, 1, {0x3, 0x3}};

    // Assigning a Graphics copies its pixels, so every mode starts from the same untouched screen
    // and g stays available for comparison.
    Graphics copy = g;
    put_image(copy, 10, 10, image, PutMode::kCopy);
    EXPECT_EQ(at(copy, 10, 10), 0x3);
    EXPECT_EQ(at(copy, 11, 10), 0x3);

    Graphics xored = g;
    put_image(xored, 10, 10, image, PutMode::kXor);
    EXPECT_EQ(at(xored, 10, 10), 0x6);
    EXPECT_EQ(at(xored, 11, 10), 0x9);
    put_image(xored, 10, 10, image, PutMode::kXor);
    EXPECT_EQ(xored.pixels, g.pixels) << "xor twice restores";

    Graphics ored = g;
    put_image(ored, 10, 10, Image{2, 1, {0x0, 0x4}}, PutMode::kOr);
    EXPECT_EQ(at(ored, 10, 10), 0x5) << "a clear image pixel leaves the screen alone";
    // 0xA or 4 is 1010 or 0100, which gives 1110, that is 0xE.
    EXPECT_EQ(at(ored, 11, 10), 0xE);
}

TEST(GraphicsImages, GetImageKeepsARectangleRelativeToTheViewport) {
    Graphics g = vga();
    // The viewport's corner becomes the origin, so the loop's local (1, 1) is screen (101, 51) and
    // local (4, 3) is screen (104, 53).
    set_viewport(g, 100, 50, 199, 149, true);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) put_pixel(g, 1 + i, 1 + j, static_cast<uint8_t>(i + 4 * j));
    Image image;
    get_image(g, 4, 3, 1, 1, image);  // corners in either order
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 3);
    // Image pixels are stored row by row from the top left, whichever corner was named first, so
    // element k is i + 4 * j. The mask changes nothing for 0 to 11; it mirrors the 4 bits a
    // 16-colour pixel keeps.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(image.pixels[k], k & 15);
    EXPECT_EQ(at(g, 101, 51), 0);
    // The last pixel written has i = 3 and j = 2, so its value is 3 + 4 * 2 = 11.
    EXPECT_EQ(at(g, 104, 53), 11);

    // Put back elsewhere by copying, it reproduces the same pixels.
    put_image(g, 20, 20, image, PutMode::kCopy);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(get_pixel(g, 20 + i, 20 + j), (i + 4 * j) & 15);
}

TEST(GraphicsImages, GetImageOffTheScreenReadsZeroAndIsLimitedToTheScreen) {
    Graphics g = vga();
    put_pixel(g, 0, 0, 9);
    Image image;
    // Both corners are inclusive, so -1 to 0 is two pixels each way. Only the bottom right one is
    // on the screen, which is why the 9 comes last of the four.
    get_image(g, -1, -1, 0, 0, image);
    ASSERT_EQ(image.pixels.size(), 4u);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{0, 0, 0, 9}));
    // The distance between these corners does not fit in an int, so the corners have to be limited
    // before a width is computed from them. The result is the size of the screen.
    get_image(g, INT_MIN, INT_MIN, INT_MAX, INT_MAX, image);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 480);
}

// The viewport covers screen columns 10 to 19 and rows 20 to 29. Each call below crosses or misses
// an edge, and the loop then checks that no pixel landed outside.
TEST(GraphicsClipping, EverythingStopsAtTheViewportEdges) {
    Graphics g = vga();
    set_viewport(g, 10, 20, 19, 29, true);                 // 10 x 10
    put_image(g, -2, -2, solid(5, 5, 1), PutMode::kCopy);  // top left corner
    put_image(g, 8, 8, solid(5, 5, 2), PutMode::kOr);      // bottom right corner
    line(g, -5, 5, 50, 5);
    // Local columns run from 0 to 9, so 10 is the first one past the right edge, and -1 on the
    // next line is the last one before the left edge.
    put_pixel(g, 10, 0, 3);
    put_pixel(g, -1, 0, 3);
    out_text_xy(g, 7, -8, "WWW");
    for (auto [x, y] : set_pixels(g)) {
        EXPECT_GE(x, 10);
        EXPECT_LE(x, 19);
        EXPECT_GE(y, 20);
        EXPECT_LE(y, 29);
    }
    // The first image would cover screen (8, 18) to (12, 22). Clipping leaves (10, 20) to (12,
    // 22), so (12, 22) is painted and (13, 23) is not.
    EXPECT_EQ(at(g, 10, 20), 1);
    EXPECT_EQ(at(g, 12, 22), 1);
    EXPECT_EQ(at(g, 13, 23), 0);
    EXPECT_EQ(at(g, 18, 28), 2);
    EXPECT_EQ(at(g, 19, 29), 2);
    // The line at local row 5 falls on screen row 25. It starts and ends outside, yet must fill
    // all ten columns between the edges.
    for (int x = 10; x <= 19; ++x) EXPECT_NE(at(g, x, 25), 0) << x;

    // Bars clip too; with clipping off only the screen's edges stop drawing.
    Graphics h = vga();
    // Switching clipping off keeps the origin: local (-2, -2) is still screen (8, 18), but now it
    // is drawn although it lies outside the viewport.
    set_viewport(h, 10, 20, 19, 29, false);
    put_image(h, -2, -2, solid(5, 5, 1), PutMode::kCopy);
    EXPECT_EQ(at(h, 8, 18), 1);
    set_viewport(h, 0, 0, 639, 479, false);
    put_image(h, 638, 478, solid(5, 5, 1), PutMode::kCopy);
    // The horizontal distance is larger than an int can hold, so line has to cope with it without
    // overflow. It also runs over the image's last row, which is why (639, 479) ends in the
    // drawing colour instead of 1.
    line(h, -1000000, 479, INT_MAX, 479);
    EXPECT_EQ(at(h, 639, 479), h.colour);
    EXPECT_EQ(at(h, 0, 479), h.colour);
}

TEST(GraphicsClipping, ImpossibleViewportsAreIgnored) {
    Graphics g = vga();
    set_viewport(g, 5, 5, 100, 100, true);
    // In turn: the right edge lies left of the left edge, the left edge is negative, the right
    // edge is one past 639, and the bottom is one past 479. A refused viewport is dropped whole,
    // so the earlier one stays in force.
    for (auto v : {Viewport{10, 10, 9, 20}, Viewport{-1, 0, 10, 10}, Viewport{0, 0, 640, 10},
                   Viewport{0, 0, 10, 480}}) {
        set_viewport(g, v.x1, v.y1, v.x2, v.y2, true);
        EXPECT_EQ(g.viewport.x1, 5);
        EXPECT_EQ(g.viewport.x2, 100);
    }
}

TEST(GraphicsDrawing, BarsAndClearViewportEraseToTheBackground) {
    Graphics g = vga();
    set_viewport(g, 0, 0, 639, 479, true);
    put_image(g, 0, 0, solid(40, 40, 7), PutMode::kCopy);
    // Colour 12 is set only to prove that bar ignores it: the pixels inside must become 0.
    set_colour(g, 12);
    bar(g, 12, 11, 10, 10);  // corners in either order, inclusive
    // The scan goes one pixel beyond the 3 x 2 bar on every side, so a bar that is one too large
    // or too small fails.
    for (int y = 9; y <= 12; ++y)
        for (int x = 9; x <= 13; ++x) {
            bool inside = x >= 10 && x <= 12 && y >= 10 && y <= 11;
            EXPECT_EQ(at(g, x, y), inside ? 0 : 7) << x << "," << y;
        }
    // Clearing is limited to the viewport. The pixels diagonally just outside it, (19, 19) and
    // (30, 30), keep the image's 7.
    set_viewport(g, 20, 20, 29, 29, true);
    clear_viewport(g);
    EXPECT_EQ(at(g, 20, 20), 0);
    EXPECT_EQ(at(g, 29, 29), 0);
    EXPECT_EQ(at(g, 30, 30), 7);
    EXPECT_EQ(at(g, 19, 19), 7);
}

// Both end points belong to the line, and a line from a point to itself is one pixel. From (0, 0)
// to (5, 2) y grows by 0.4 per column: 0, 0.4, 0.8, 1.2, 1.6, 2, rounded to 0, 0, 1, 1, 2, 2.
// Drawing it backwards must give the same pixels.
TEST(GraphicsDrawing, LinesAreSolidOnePixelInTheCurrentColour) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> pixels;
    };
    const Case cases[] = {
        {2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {4, 6, 4, 4, {{4, 4}, {4, 5}, {4, 6}}},
        {1, 1, 3, 3, {{1, 1}, {2, 2}, {3, 3}}},
        {7, 7, 7, 7, {{7, 7}}},
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {5, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
    };
    for (const Case& c : cases) {
        Graphics g = vga();
        set_colour(g, 5);
        line(g, c.x1, c.y1, c.x2, c.y2);
        auto pixels = set_pixels(g);
        std::sort(pixels.begin(), pixels.end(), [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        // Both lists are put in the same row order before comparing, so a case may name its pixels
        // in any order.
        auto want = c.pixels;
        std::sort(want.begin(), want.end(), [](auto a, auto b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        });
        EXPECT_EQ(pixels, want) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        for (auto [x, y] : pixels) EXPECT_EQ(at(g, x, y), 5);
    }
}

TEST(GraphicsPalette, EntriesRemapWhatIsShown) {
    Graphics g = vga();
    // A newly opened 16-colour screen shows every entry as itself.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(shown_colour(g, static_cast<uint8_t>(i)), i);
    set_palette(g, 3, 14);
    set_palette(g, 16, 9);  // no such entry
    EXPECT_EQ(shown_colour(g, 3), 14);
    EXPECT_EQ(shown_colour(g, 4), 4);

    // Four-colour CGA: only the background can change; entries 1-3 are the palette's.
    Graphics cga;
    // On this adaptor the mode number also selects the fixed colours: pixel 1 shows as 11 in mode
    // 1 and as 2 in mode 2.
    open_graphics(cga, adaptor::kCga, 1);
    EXPECT_EQ(shown_colour(cga, 0), 0);
    EXPECT_EQ(shown_colour(cga, 1), 11);
    EXPECT_EQ(shown_colour(cga, 3), 15);
    set_palette(cga, 0, 1);
    set_palette(cga, 2, 4);
    EXPECT_EQ(shown_colour(cga, 0), 1);
    // The attempt to turn entry 2 into 4 had no effect, so it still shows 13, while entry 0 did
    // take its new value.
    EXPECT_EQ(shown_colour(cga, 2), 13);
    open_graphics(cga, adaptor::kCga, 2);
    EXPECT_EQ(shown_colour(cga, 1), 2);
    EXPECT_EQ(shown_colour(cga, 0), 0) << "opening resets the background";

    // EGA with 64K: four entries, all free.
    Graphics ega64;
    open_graphics(ega64, adaptor::kEga64, 1);
    set_palette(ega64, 3, 12);
    EXPECT_EQ(shown_colour(ega64, 3), 12);
}

TEST(GraphicsPalette, MonochromeShowsBlackAndOneForeground) {
    for (int a : {adaptor::kHercMono, adaptor::kEgaMono, adaptor::kMcga, adaptor::kPc3270}) {
        Graphics g;
        // Each adaptor is opened in one of its two-colour modes from the table of modes above; 0
        // would not be the tested mode for kMcga or kEgaMono.
        open_graphics(g, a, a == adaptor::kMcga ? 5 : (a == adaptor::kEgaMono ? 3 : 0));
        set_palette(g, 0, 4);  // black stays black
        std::set<uint8_t> shown;
        // All 256 byte values are tried, not just 0 and 1, so shown_colour must give one of the
        // two colours even for values the mode cannot store. Had entry 0 been changed, a 4 would
        // appear in the set.
        for (int p = 0; p < 256; ++p) shown.insert(shown_colour(g, static_cast<uint8_t>(p)));
        EXPECT_EQ(shown, (std::set<uint8_t>{0, 15})) << "adaptor " << a;
        // A pixel keeps only the bits the mode has: colour 3 is the foreground.
        put_pixel(g, 0, 0, 3);
        EXPECT_EQ(at(g, 0, 0), 1);
    }
}

// The mask is the number of colours less one. With four colours 0xFF & 3 is 3 and 0xFE & 3 is 2,
// and it applies to images and to the drawing colour alike; with 256 colours 200 is kept whole.
TEST(GraphicsPalette, PixelsKeepOnlyTheBitsOfTheMode) {
    Graphics cga;
    open_graphics(cga, adaptor::kCga, 3);
    put_image(cga, 0, 0, solid(1, 1, 0xFF), PutMode::kCopy);
    set_colour(cga, 0xFE);
    line(cga, 1, 0, 1, 0);
    EXPECT_EQ(at(cga, 0, 0), 3);
    EXPECT_EQ(at(cga, 1, 0), 2);
    Graphics ibm;
    open_graphics(ibm, adaptor::kIbm8514, 0);
    put_pixel(ibm, 0, 0, 200);
    EXPECT_EQ(at(ibm, 0, 0), 200);
}

// Where a text's pixels fall, relative to its (x, y).
struct Extent {
    // The limits start inverted so that the first pixel sets all four. If nothing was drawn they
    // stay inverted, so count must be checked before they are used.
    int min_x = INT_MAX, max_x = INT_MIN, min_y = INT_MAX, max_y = INT_MIN;
    int count = 0;
};

// Text is drawn well away from the screen's edges, so a pixel that strays left of or above its
// start shows up as a negative offset instead of being clipped away.
Extent drawn_extent(int magnification, const std::string& text,
                    std::vector<uint8_t>* bits = nullptr) {
    Graphics g = vga();
    set_text_magnification(g, magnification);
    out_text_xy(g, 100, 100, text);
    Extent e;
    for (auto [x, y] : set_pixels(g)) {
        e.min_x = std::min(e.min_x, x - 100);
        e.max_x = std::max(e.max_x, x - 100);
        e.min_y = std::min(e.min_y, y - 100);
        e.max_y = std::max(e.max_y, y - 100);
        ++e.count;
    }
    // The copy always has 16 x 16 values, so the bitmaps of different glyphs can be compared
    // directly.
    if (bits) {
        bits->clear();
        for (int y = 100; y < 116; ++y)
            for (int x = 100; x < 116; ++x) bits->push_back(at(g, x, y));
    }
    return e;
}

TEST(GraphicsText, EveryPrintableGlyphFitsItsLinePitchAndAdvance) {
    for (auto [magnification, pitch] : {std::pair{4, 8}, std::pair{6, 14}}) {
        Graphics g = vga();
        set_text_magnification(g, magnification);
        // The glyph rows run from 1 to height, and height is below the pitch. With a pitch of 8
        // the lowest row is at most 7, so it cannot touch the next line, which starts at 8.
        const int height = text_height(g, "Xg");
        // A status line erases from one pixel below its top to one below the text's
        // height; that must not reach the next line's text.
        EXPECT_LT(height, pitch);
        for (int c = 32; c <= 126; ++c) {
            std::string s(1, static_cast<char>(c));
            SCOPED_TRACE("magnification " + std::to_string(magnification) + " char '" + s + "'");
            Extent e = drawn_extent(magnification, s);
            // A space has no extent to check, but it must still advance the text.
            if (c == ' ') {
                EXPECT_EQ(e.count, 0);
                EXPECT_GT(text_width(g, s), 0);
                continue;
            }
            ASSERT_GT(e.count, 0);
            EXPECT_GE(e.min_x, 0);
            // If a glyph advances 6 columns, its last pixel may be in column 4 at most, leaving
            // column 5 blank.
            EXPECT_LT(e.max_x, text_width(g, s) - 1) << "a blank column separates glyphs";
            EXPECT_GE(e.min_y, 1) << "the top row stays blank";
            EXPECT_LE(e.max_y, height);
        }
    }
}

// The space is left out because it has no pixels. A bitmap already in the set makes insert report
// false, which names the repeated character.
TEST(GraphicsText, GlyphsAreAllDifferent) {
    std::set<std::vector<uint8_t>> seen;
    for (int c = 33; c <= 126; ++c) {
        std::vector<uint8_t> bits;
        drawn_extent(4, std::string(1, static_cast<char>(c)), &bits);
        EXPECT_TRUE(seen.insert(bits).second) << "'" << static_cast<char>(c) << "' repeats a glyph";
    }
}

TEST(GraphicsText, WidthsAddUpAndTextIsPlacedInTheViewportInTheCurrentColour) {
    Graphics g = vga();
    for (int m : {4, 6}) {
        set_text_magnification(g, m);
        EXPECT_EQ(text_width(g, ""), 0);
        // The panel must hold 12 characters of its widest text beside the drawing area.
        EXPECT_LE(text_width(g, "MMMMMMMMMMMM"), m == 4 ? 72 : 143);
    }
    set_text_magnification(g, 6);
    set_text_magnification(g, 3);  // out of range: ignored
    EXPECT_EQ(g.text_magnification, 6);

    // The viewport is 144 columns wide and starts at 496, so local column 0 is screen column 496.
    // Rows begin at 15 because the glyph's top row is blank.
    set_viewport(g, 496, 0, 639, 479, true);
    set_colour(g, 9);
    out_text_xy(g, 0, 14, "Cmd:");
    auto pixels = set_pixels(g);
    ASSERT_FALSE(pixels.empty());
    for (auto [x, y] : pixels) {
        EXPECT_GE(x, 496);
        EXPECT_LT(x, 496 + text_width(g, "Cmd:"));
        EXPECT_GT(y, 14);
        EXPECT_LE(y, 14 + text_height(g, "Cmd:"));
        EXPECT_EQ(at(g, x, y), 9);
    }
}

TEST(GraphicsText, BytesOutsidePrintableAsciiDrawABoxNotNothing) {
    // Byte 0 must count as a character and not as the end of the text. Where char is signed, 200
    // and 255 arrive as negative values, which must not be used directly to look up a glyph.
    for (int c : {0, 7, 127, 200, 255}) {
        Extent e = drawn_extent(6, std::string(1, static_cast<char>(c)));
        EXPECT_GT(e.count, 0) << c;
        EXPECT_GE(e.min_y, 1);
    }
}

// The flag is cleared by hand before each step so that each call must set it itself. A palette
// change counts too: it alters no stored pixel, only how pixels are shown.
TEST(GraphicsState, DrawingMarksTheScreenChanged) {
    Graphics g = vga();
    g.dirty = false;
    put_image(g, 0, 0, solid(2, 2, 1), PutMode::kXor);
    EXPECT_TRUE(g.dirty);
    g.dirty = false;
    set_palette(g, 1, 2);
    EXPECT_TRUE(g.dirty);
    close_graphics(g);
    EXPECT_FALSE(g.open);
    EXPECT_TRUE(g.pixels.empty());
}

}  // namespace
}  // namespace platform
