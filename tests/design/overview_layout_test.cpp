#include "design/overview_layout.h"

#include <gtest/gtest.h>

namespace {

using design::overview_layout;

// The glyphs are magnified by the largest whole factor that fits 16 of them across
// three fifths of the screen (all of it when not even 1:1 fits there) and down its
// height; larger ones are cut at the cell.
TEST(OverviewLayout, MagnifiesWhereThereIsRoomAndCutsWhereThereIsNot) {
    struct Case {
        const char* what;
        int screen_w, screen_h, cw, ch;
        int scale, glyph_w, glyph_h;
    };
    const Case cases[] = {
        {"VGA, 8 x 16 console font: 1:1", 640, 480, 8, 16, 1, 8, 16},
        {"VGA, 8 x 8 font: twice", 640, 480, 8, 8, 2, 16, 16},
        {"VGA, 5 x 7 font: three times", 640, 480, 5, 7, 3, 15, 21},
        {"CGA, 8 x 8 font: 1:1", 320, 200, 8, 8, 1, 8, 8},
        {"VGA, a 100 x 100 character is cut", 640, 480, 100, 100, 1, 35, 25},
        {"CGA, 16 x 16 is cut to the room", 320, 200, 16, 16, 1, 15, 8},
    };
    for (const Case& c : cases) {
        const design::OverviewLayout l = overview_layout(c.screen_w, c.screen_h, c.cw, c.ch, 24, 8);
        EXPECT_EQ(l.scale, c.scale) << c.what;
        EXPECT_EQ(l.glyph_width, c.glyph_w) << c.what;
        EXPECT_EQ(l.glyph_height, c.glyph_h) << c.what;
        // The table and the panel stay on the screen and apart.
        EXPECT_LE(l.table_x + 16 * l.cell_width, c.screen_w) << c.what;
        EXPECT_LE(l.table_y + 16 * l.cell_height, c.screen_h - 8) << c.what;
        EXPECT_GT(l.panel_x, l.table_x + 16 * l.cell_width) << c.what;
        EXPECT_LE(l.panel_x + l.panel_width, c.screen_w) << c.what;
        EXPECT_GE(l.panel_width, 0) << c.what;
    }
}

}  // namespace
