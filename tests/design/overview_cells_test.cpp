// The font overview on the text adaptor: glyphs in half blocks, an empty code marked,
// the selection framed with a pointer on each side, the table scrolled to keep the
// selection in view, and the mouse moving a pointer that the selection follows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "charstore/character_table.h"
#include "charstore/charstore_fixture.h"
#include "design/font_overview.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "state/screen_geometry.h"
#include "support/harness.h"

namespace {

// Codes 00h and 01h hold 8 x 8 characters (01h: dots (0,0), (0,1), (1,0) and (2,1));
// 02h is empty. On 80 x 25 cells a table cell is 9 x 5 (an 8 x 4 glyph and its frame
// line), the table starts at column 3 and row 1, and 8 x 4 table cells are shown.
testsupport::SessionSettings text_adaptor() {
    testsupport::SessionSettings settings;
    settings.adaptor = {platform::adaptor::kText, 0};
    return settings;
}

struct CellOverview {
    testsupport::Session session{text_adaptor()};
    Program& program = session.program();
    platform::Graphics& g = session.pc().graphics;
    CellOverview() {
        program.shell.graphics_available = true;
        program.settings.ga = platform::adaptor::kText;
        program.settings.qp = 0;
        program.design.geometry = *design::geometry_for_adaptor(design::kTextAdaptor);
        program.design.mouse.present = true;
        charstore::start_up_characters(program);
        charstore::release_character(program.chars, 0);
        EXPECT_TRUE(charstore_test::make_character_at(program, 0x01, {8, 8}));
        for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {1, 0}, {2, 1}})
            charstore::write_dot(program.chars, static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                                 1);
        charstore::store_current(program);
        EXPECT_TRUE(charstore_test::make_character_at(program, 0x00, {8, 8}));
    }
    // Runs the overview; false when it is still showing after the keys.
    bool run(std::string_view keys) {
        return session.call(keys, [](Program& p) { design::font_overview(p); });
    }
    uint8_t at(int x, int y) const { return platform::cell_glyph(g, x, y); }
    std::string text(int x, int y, size_t length) const {
        std::string s;
        for (size_t i = 0; i < length; ++i) s += static_cast<char>(at(x + static_cast<int>(i), y));
        return s;
    }
    // The corners and the pointers of the frame of the table cell at (x, y).
    void expect_frame(int x, int y) const {
        EXPECT_EQ(at(x, y), 0xDA);
        EXPECT_EQ(at(x + 9, y), 0xBF);
        EXPECT_EQ(at(x, y + 5), 0xC0);
        EXPECT_EQ(at(x + 9, y + 5), 0xD9);
        EXPECT_EQ(at(x, y + 2), 0x10);  // pointing at the glyph from both sides
        EXPECT_EQ(at(x + 9, y + 2), 0x11);
    }
};

TEST(CellOverview, GlyphsInHalfBlocksAnEmptyCodeMarkedAndTheSelectionFramed) {
    CellOverview o;
    ASSERT_FALSE(o.run("<Right>"));
    ASSERT_TRUE(o.g.cells);
    // Code 01h's glyph at column 3 + 9 + 1, row 2: two dots, the upper, the lower.
    EXPECT_EQ(o.text(13, 2, 4), "\xDB\xDF\xDC ");
    EXPECT_EQ(o.at(25, 3), 0xFA);  // 02h is empty: a mark in the middle of its room
    o.expect_frame(12, 1);
    EXPECT_EQ(o.at(3, 1), ' ');  // 00h's frame was taken away
    EXPECT_EQ(o.text(0, 0, 14), "       0      ");
    EXPECT_EQ(o.text(0, 3, 2), "00");  // the row's first code beside its middle
    EXPECT_EQ(o.text(0, 23, 14), "Code 01  8x8  ");
    EXPECT_EQ(o.text(0, 24, 32), "Enter=Design P=Preview Esc=Codes");
}

TEST(CellOverview, TheTableScrollsToKeepTheSelectionInView) {
    struct Case {
        const char* keys;
        int frame_x, frame_y;  // the selection's frame corner
        const char* first_row_label;
        const char* first_column_label;
        const char* status;
    };
    const Case cases[] = {
        {"<Down><Down><Down>", 3, 16, "00", "0", "Code 30  empty"},  // still the first rows
        {"<Down><Down><Down><Down>", 3, 16, "10", "0", "Code 40  empty"},
        {"<Up>", 3, 16, "C0", "0", "Code F0  empty"},  // round to the last row
        {"<Left>", 66, 1, "00", "8", "Code 0F  empty"},
        {"<Left><Right>", 3, 1, "00", "0", "Code 00  8x8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        CellOverview o;
        ASSERT_FALSE(o.run(c.keys));
        o.expect_frame(c.frame_x, c.frame_y);
        EXPECT_EQ(o.text(0, 3, 2), c.first_row_label);
        EXPECT_EQ(o.text(7, 0, 1), c.first_column_label);
        EXPECT_EQ(o.text(0, 23, 14),
                  std::string(c.status) + std::string(14 - strlen(c.status), ' '));
    }
}

// MS (36) mickeys move the pointer, the terminal's cursor, two cells across or a row
// down; the selection is the glyph under it, and a left click opens it.
TEST(CellOverview, TheMousePointerMovesByDotsAndTheSelectionFollowsIt) {
    struct Case {
        const char* motion;
        int cursor_x, cursor_y;  // the pointer, on the screen
        int frame_x, frame_y;
        const char* status;
    };
    const Case cases[] = {
        {"<Mouse 108 0 0>", 3 + 1 + 6, 2, 3, 1, "Code 00 "},  // three steps: still in 00h
        {"<Mouse 144 0 0>", 3 + 9, 2, 12, 1, "Code 01 "},     // onto 01h's frame line
        {"<Mouse 144 0 0><Mouse 0 180 0>", 3 + 9, 7, 12, 6, "Code 11 "},  // five rows down
        {"<Mouse -36 -36 0>", 3, 1, 3, 1, "Code 00 "},  // held at the table's corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motion);
        CellOverview o;
        ASSERT_FALSE(o.run(c.motion));
        EXPECT_EQ(o.g.cursor_cell_x, c.cursor_x);
        EXPECT_EQ(o.g.cursor_cell_y, c.cursor_y);
        o.expect_frame(c.frame_x, c.frame_y);
        EXPECT_EQ(o.text(0, 23, 8), c.status);
    }
    // The click opens when the button goes up again, so that it is not still held
    // on the design screen.
    CellOverview o;
    ASSERT_FALSE(o.run("<Mouse 144 0 0><Mouse 0 0 1>"));
    ASSERT_TRUE(o.run("<Mouse 144 0 0><Mouse 0 0 1><Mouse 0 0 0>"));
    EXPECT_EQ(o.program.shell.pending_key, platform::scan::kF3);
    EXPECT_EQ(o.program.chars.ws.cc, 0x01);
}

TEST(CellOverview, KeysOpenAndLeaveAsInGraphics) {
    CellOverview o;
    ASSERT_TRUE(o.run("<Right><Right><Enter>"));
    EXPECT_EQ(o.program.shell.pending_key, platform::scan::kF3);
    EXPECT_EQ(o.program.chars.ws.cc, 0x02);
    EXPECT_TRUE(charstore::has_character(o.program.chars, 0x02));
    ASSERT_TRUE(o.run("<Esc>"));
    EXPECT_EQ(o.program.shell.pending_key, platform::scan::kF2);
}

}  // namespace
