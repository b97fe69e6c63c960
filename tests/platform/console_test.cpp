/*
 * Drives the text console through its free functions and reads the results back from the cells,
 * cursor, window and dirty flags of a Console value. Every test starts from its own freshly reset
 * console, changes window or colours, writes, and then compares. Two coordinate systems meet here:
 * go_to, cursor_x and cursor_y count from 1 inside the current window, while row() takes a screen
 * row counted from 1. Direct access to cells and dirty_rows counts from 0, so cells[1][2] is row
 * 2, column 3.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// The text of a screen row cut to `length` characters, to keep expectations short.
std::string row(const Console& c, int y, size_t length = kColumns) {
    return row_text(c, y).substr(0, length);
}

Console fresh_console() {
    Console c;
    set_text_mode(c, kColourTextMode);
    return c;
}

// Lowers flags left by earlier steps, so that the next check sees only the rows marked by the
// operation under test.
void clear_dirty(Console& c) { c.dirty_rows.fill(false); }

TEST(ConsoleMode, SettingATextModeClearsAndResetsEverything) {
    // The last value needs its uint16_t spelling: a braced list in a range-for must deduce one
    // element type, and a plain 2 would be an int.
    for (uint16_t mode : {kColourTextMode, kMonoTextMode, uint16_t{2}}) {
        Console c = fresh_console();
        // Window, colours, cursor, text and border all get values that differ from the reset
        // state, so a field that set_text_mode forgot would show up below.
        set_window(c, 10, 5, 20, 8);
        set_text_colour(c, 14);
        set_text_background(c, 1);
        write_text(c, "hello");
        set_border_colour(c, 3);
        enter_graphics_mode(c);
        ASSERT_TRUE(in_graphics_mode(c));

        set_text_mode(c, mode);
        EXPECT_EQ(c.mode, mode);
        EXPECT_FALSE(in_graphics_mode(c));
        EXPECT_EQ(c.window.x1, 1);
        EXPECT_EQ(c.window.y1, 1);
        EXPECT_EQ(c.window.x2, kColumns);
        EXPECT_EQ(c.window.y2, kRows);
        EXPECT_EQ(text_attribute(c), 0x07);
        EXPECT_EQ(cursor_x(c), 1);
        EXPECT_EQ(cursor_y(c), 1);
        EXPECT_EQ(c.border, 3) << "the border is not part of the text mode";
        for (int y = 1; y <= kRows; ++y) {
            for (const Cell& cell : c.cells[y - 1]) ASSERT_EQ(cell, (Cell{' ', 0x07}));
        }
    }
}

TEST(ConsoleMode, GraphicsKeepsTheTextBuffer) {
    Console c = fresh_console();
    write_text(c, "kept");
    enter_graphics_mode(c);
    EXPECT_EQ(row(c, 1, 4), "kept");
    EXPECT_TRUE(c.mode_dirty);
}

TEST(ConsoleWindow, PossibleRectanglesAreTakenImpossibleOnesIgnored) {
    struct Case {
        int x1, y1, x2, y2;
        bool taken;
    };
    const Case cases[] = {
        {1, 1, 80, 25, true},  {2, 20, 79, 23, true}, {80, 25, 80, 25, true},
        {0, 1, 80, 25, false}, {1, 0, 80, 25, false}, {1, 1, 81, 25, false},
        {1, 1, 80, 26, false}, {10, 5, 9, 6, false},  {10, 6, 12, 5, false},
    };
    for (const Case& k : cases) {
        Console c = fresh_console();
        set_window(c, 5, 5, 30, 10);
        // Neither 3 nor 4 is the home position. A window that is taken sends the cursor to 1,1 and
        // an ignored one leaves 3,4, so the two outcomes can't be confused.
        go_to(c, 3, 4);
        set_window(c, k.x1, k.y1, k.x2, k.y2);
        if (k.taken) {
            EXPECT_EQ(c.window.x1, k.x1);
            EXPECT_EQ(c.window.y2, k.y2);
            EXPECT_EQ(cursor_x(c), 1);
            EXPECT_EQ(cursor_y(c), 1);
        } else {
            EXPECT_EQ(c.window.x1, 5) << k.x1 << "," << k.y1 << "-" << k.x2 << "," << k.y2;
            EXPECT_EQ(c.window.x2, 30);
            EXPECT_EQ(cursor_x(c), 3) << "an ignored window leaves the cursor";
            EXPECT_EQ(cursor_y(c), 4);
        }
    }
}

TEST(ConsoleWindow, OutputAndClearingStayInsideTheWindow) {
    Console c = fresh_console();
    // The 25th full row wraps on the bottom line and scrolls the screen once, which leaves row 25
    // blank. The checks below therefore stay in the top rows.
    for (int y = 1; y <= kRows; ++y) write_text(c, std::string(kColumns, '.'));
    set_window(c, 3, 2, 6, 3);
    set_text_background(c, 1);
    set_text_colour(c, 14);
    clear_window(c);
    EXPECT_EQ(row(c, 1, 8), "........");
    EXPECT_EQ(row(c, 2, 8), "..    ..");
    EXPECT_EQ(row(c, 3, 8), "..    ..");
    EXPECT_EQ(row(c, 4, 8), "........");
    // Background 1 over foreground 14 gives 0x1E. This is the window's first cell, and the next
    // check takes its left neighbour, just outside.
    EXPECT_EQ(c.cells[1][2].attr, 0x1E);
    EXPECT_EQ(c.cells[1][1].attr, 0x07);

    // Window-relative 2,2 in a window starting at 3,2 is screen column 4, row 3.
    go_to(c, 2, 2);
    write_text(c, "ab");
    EXPECT_EQ(row(c, 3, 8), ".. ab ..");
}

TEST(ConsoleCursor, PositionsOutsideTheWindowAreIgnored) {
    Console c = fresh_console();
    set_window(c, 11, 11, 20, 15);
    // The window is 10 wide and 5 high, so 10,5 is its last valid cell. The loop then goes one
    // step past each edge, and the whole call must be dropped, not clamped.
    go_to(c, 10, 5);
    EXPECT_EQ(cursor_x(c), 10);
    EXPECT_EQ(cursor_y(c), 5);
    for (auto [x, y] : {std::pair{0, 1}, {11, 1}, {1, 0}, {1, 6}}) {
        go_to(c, x, y);
        EXPECT_EQ(cursor_x(c), 10);
        EXPECT_EQ(cursor_y(c), 5);
    }
}

TEST(ConsoleColours, AttributeIsBackgroundOverForeground) {
    Console c = fresh_console();
    set_text_colour(c, 14);
    set_text_background(c, 1);
    EXPECT_EQ(text_attribute(c), 0x1E);
    set_text_colour(c, 0x1F);      // only 0-15
    set_text_background(c, 0x0C);  // only 0-7: no blink bit from a background
    // The surplus bits are masked off: 0x1F leaves 15 and 0x0C leaves 4, which makes 0x4F.
    EXPECT_EQ(text_attribute(c), 0x4F);
    write_char(c, 'x');
    EXPECT_EQ(c.cells[0][0], (Cell{'x', 0x4F}));
}

TEST(ConsoleWrite, WrapsAtTheRightEdgeAndScrollsOnlyTheWindow) {
    Console c = fresh_console();
    write_text(c, "top row stays");
    go_to(c, 1, 25);
    write_text(c, "bottom row stays");
    set_window(c, 5, 10, 9, 11);  // 5 wide, 2 high
    write_text(c, "abcdefghij");
    // "abcde" wrapped into the second row, then "fghij" filled it and scrolled.
    EXPECT_EQ(row(c, 10, 10), "    fghij ");
    EXPECT_EQ(row(c, 11, 10), "          ");
    // The cursor is window-relative: it sits at screen column 5, row 11.
    EXPECT_EQ(cursor_x(c), 1);
    EXPECT_EQ(cursor_y(c), 2);
    EXPECT_EQ(row(c, 1, 13), "top row stays");
    EXPECT_EQ(row(c, 25, 16), "bottom row stays");
}

TEST(ConsoleWrite, AFullRowLeavesTheCursorAtTheNextRowStart) {
    Console c = fresh_console();
    // The wrap happens as soon as column 80 is filled, without waiting for another character. This
    // is why filling the last cell of a window scrolls it.
    write_text(c, std::string(kColumns, '='));
    EXPECT_EQ(cursor_x(c), 1);
    EXPECT_EQ(cursor_y(c), 2);
}

TEST(ConsoleWrite, ControlCharacters) {
    Console c = fresh_console();
    write_text(c, "abc\rX");
    EXPECT_EQ(row(c, 1, 3), "Xbc");
    write_text(c, "\nY");  // line feed keeps the column
    EXPECT_EQ(row(c, 2, 3), " Y ");
    // After Y the cursor is in column 3. Two backspaces bring it to column 1 without erasing, so Z
    // lands in front of the surviving Y.
    write_text(c, "\b\bZ");
    EXPECT_EQ(row(c, 2, 3), "ZY ");
    write_text(c, "\r\b\b\x07W");  // BS stops at column 1, BEL draws nothing
    EXPECT_EQ(row(c, 2, 3), "WY ");
    EXPECT_EQ(cursor_x(c), 2);
    write_line_end(c);
    EXPECT_EQ(cursor_x(c), 1);
    EXPECT_EQ(cursor_y(c), 3);
}

TEST(ConsoleWrite, LineEndOnTheBottomRowScrolls) {
    Console c = fresh_console();
    write_text(c, "first");
    go_to(c, 1, 25);
    write_text(c, "last");
    // The scroll moves "last" up to row 24 and pushes "first" off the top, while the cursor stays
    // on row 25.
    write_line_end(c);
    EXPECT_EQ(row(c, 24, 4), "last");
    EXPECT_EQ(row(c, 1, 5), "     ");
    EXPECT_EQ(cursor_y(c), 25);
}

TEST(ConsoleWrite, WriteCharAtCursorNeverMovesOrScrolls) {
    Console c = fresh_console();
    write_text(c, "first");
    // The bottom right cell is where an ordinary write would wrap and scroll, so it shows the
    // difference best.
    go_to(c, 80, 25);
    set_text_colour(c, 14);
    write_char_at_cursor(c, 0xBC);
    EXPECT_EQ(c.cells[24][79], (Cell{0xBC, 0x0E}));
    EXPECT_EQ(cursor_x(c), 80);
    EXPECT_EQ(cursor_y(c), 25);
    EXPECT_EQ(row(c, 1, 5), "first");

    // The same cell written normally scrolls the screen.
    write_char(c, 0xBC);
    EXPECT_EQ(row(c, 1, 5), "     ");
    EXPECT_EQ(c.cells[23][79].ch, 0xBC);
}

TEST(ConsoleWrite, RubOutTakesBackTheLastEchoAcrossAWrap) {
    Console c = fresh_console();
    set_window(c, 1, 1, 4, 3);
    write_text(c, "abcd");  // wraps: cursor at the start of row 2
    // Steps back from column 1 of row 2 to column 4 of row 1 and blanks the "d" there.
    rub_out(c);
    EXPECT_EQ(row(c, 1, 4), "abc ");
    EXPECT_EQ(cursor_x(c), 4);
    EXPECT_EQ(cursor_y(c), 1);
    rub_out(c);
    EXPECT_EQ(row(c, 1, 4), "ab  ");
    go_to(c, 1, 1);
    rub_out(c);  // nothing before the window's first cell
    EXPECT_EQ(row(c, 1, 4), "ab  ");
    EXPECT_EQ(cursor_x(c), 1);
}

TEST(ConsoleDirty, ChangedRowsAreMarked) {
    Console c = fresh_console();
    clear_dirty(c);
    go_to(c, 1, 7);
    write_text(c, "x");
    // Only row 7 may be marked: moving the cursor away from row 1 changes no cell.
    for (int y = 1; y <= kRows; ++y) EXPECT_EQ(c.dirty_rows[y - 1], y == 7) << y;

    clear_dirty(c);
    set_window(c, 1, 3, 80, 5);
    clear_window(c);
    for (int y = 1; y <= kRows; ++y) EXPECT_EQ(c.dirty_rows[y - 1], y >= 3 && y <= 5) << y;

    c.border_dirty = false;
    // An oversized border colour is reduced, not refused: 19 becomes 3.
    set_border_colour(c, 19);
    EXPECT_TRUE(c.border_dirty);
    EXPECT_EQ(c.border, 3);
}

TEST(ConsoleRows, RowsOutsideTheScreenReadAsBlanks) {
    Console c = fresh_console();
    // Rows 0 and 26 lie just outside the valid 1 to 25, and still give a full-width string.
    EXPECT_EQ(row_text(c, 0), std::string(kColumns, ' '));
    EXPECT_EQ(row_text(c, 26), std::string(kColumns, ' '));
}

}  // namespace
}  // namespace platform
