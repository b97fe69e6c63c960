// Mouse polling: button keys and their latches, the fast speed, and motion summed
// into cursor moves that wrap inside the window.
#include <gtest/gtest.h>

#include "design/drawing_fixture.h"
#include "design/mouse_detection.h"
#include "design/mouse_input.h"
#include "platform/mouse.h"

namespace {

constexpr uint8_t kNone = 0, kLeft = 1, kRight = 2, kBoth = 3;

// A 16 x 16 character on the VGA design screen with a mouse detected at start-up.
struct MouseFixture {
    designtest::DrawingFixture f;
    MouseFixture() {
        f.make_character({16, 16});
        f.program().pc.mouse.present = true;
        design::detect_mouse(f.program());
        f.open(9);
        f.design().cursor_column = 5;
        f.design().cursor_row = 5;
    }
    // One poll after the mouse moved by (dx, dy) with these buttons held; answers
    // the mouse key.
    char poll(int32_t dx, int32_t dy, uint8_t buttons) {
        platform::mouse_feed(f.program().pc.mouse, dx, dy, buttons);
        design::poll_mouse(f.program());
        return static_cast<char>(f.program().shell.mouse_key);
    }
    int column() { return f.design().cursor_column; }
    int row() { return f.design().cursor_row; }
    design::MouseState& mouse() { return f.design().mouse; }
};

TEST(MouseMotion, MickeysSumToMovesAndTheRemainderStays) {
    MouseFixture m;
    ASSERT_TRUE(m.mouse().present);
    m.poll(80, 0, kNone);  // MS 36: two columns, 8 left over
    EXPECT_EQ(m.column(), 7);
    EXPECT_EQ(m.mouse().rightward, 8);
    m.poll(29, 0, kNone);  // 37 exceeds 36 once more
    EXPECT_EQ(m.column(), 8);
    EXPECT_EQ(m.mouse().rightward, 1);
    m.poll(35, 0, kNone);  // 36 does not exceed 36
    EXPECT_EQ(m.column(), 8);

    m.poll(-80, 0, kNone);
    EXPECT_EQ(m.column(), 6);
    EXPECT_EQ(m.mouse().leftward, -8);
    m.poll(0, -73, kNone);  // up twice, -1 left over
    EXPECT_EQ(m.row(), 3);
    EXPECT_EQ(m.mouse().upward, -1);
    m.poll(0, 37, kNone);
    EXPECT_EQ(m.row(), 4);
    // Each direction keeps its own sum: the rightward 36 from before is still there.
    EXPECT_EQ(m.mouse().rightward, 36);
    m.poll(1, 0, kNone);
    EXPECT_EQ(m.column(), 7);
}

TEST(MouseMotion, TheCursorWrapsInsideTheWindow) {
    MouseFixture m;
    m.f.design().cursor_column = 15;
    m.poll(40, 0, kNone);  // past the right edge: column 0
    EXPECT_EQ(m.column(), 0);
    m.poll(-40, 0, kNone);
    EXPECT_EQ(m.column(), 15);
    m.f.design().cursor_row = 0;
    m.poll(0, -40, kNone);
    EXPECT_EQ(m.row(), 15);
    m.poll(0, 40, kNone);
    EXPECT_EQ(m.row(), 0);
}

TEST(MouseMotion, HugeCountsAndNonPositiveSpeedsNeitherHangNorLeaveTheWindow) {
    for (int16_t ms : {1, 0, -36}) {
        SCOPED_TRACE(ms);
        MouseFixture m;
        m.f.program().settings.ms = ms;
        design::set_normal_speed(m.mouse(), ms);
        m.poll(2000000000, -2000000000, kNone);
        EXPECT_GE(m.column(), 0);
        EXPECT_LT(m.column(), 16);
        EXPECT_GE(m.row(), 0);
        EXPECT_LT(m.row(), 16);
        m.poll(-2000000000, 2000000000, kNone);
        EXPECT_GE(m.column(), 0);
        EXPECT_LT(m.column(), 16);
    }
}

TEST(MouseButtons, HoldingLeftGivesOnePlus) {
    MouseFixture m;
    EXPECT_EQ(m.poll(0, 0, kLeft), '+');
    EXPECT_EQ(m.poll(0, 0, kLeft), ' ');
    EXPECT_EQ(m.poll(0, 0, kLeft), ' ');
    EXPECT_EQ(m.poll(0, 0, kNone), ' ');
    EXPECT_EQ(m.poll(0, 0, kLeft), '+');  // pressed again
    EXPECT_EQ(m.poll(0, 0, kNone), ' ');
    EXPECT_EQ(m.poll(0, 0, kRight), '-');
    EXPECT_EQ(m.poll(0, 0, kRight), ' ');
}

// Dragging: a move clears both latches, so a held button gives its key again at the
// next poll, where the cursor landed.
TEST(MouseButtons, DraggingRepeatsTheKeyAfterEachMove) {
    MouseFixture m;
    EXPECT_EQ(m.poll(0, 0, kLeft), '+');
    EXPECT_EQ(m.poll(40, 0, kLeft), ' ');  // latched this poll; the move clears it
    EXPECT_EQ(m.column(), 6);
    EXPECT_EQ(m.poll(0, 0, kLeft), '+');
    EXPECT_EQ(m.poll(10, 0, kLeft), ' ');  // no move: stays latched
    EXPECT_EQ(m.poll(0, 0, kLeft), ' ');
    EXPECT_EQ(m.poll(0, 0, kRight), '-');
    EXPECT_EQ(m.poll(0, 40, kRight), ' ');
    EXPECT_EQ(m.poll(0, 0, kRight), '-');
}

TEST(MouseButtons, BothButtonsSwitchToFastSpeedAndGiveNoKey) {
    MouseFixture m;
    m.poll(30, 0, kNone);  // a remainder that fast speed clears
    EXPECT_EQ(m.poll(0, 0, kBoth), ' ');
    EXPECT_TRUE(m.mouse().fast);
    EXPECT_EQ(m.mouse().threshold, 12);
    EXPECT_EQ(m.mouse().rightward, 0);
    m.poll(25, 0, kBoth);  // MF 12: 25 moves twice
    EXPECT_EQ(m.column(), 7);
    EXPECT_EQ(m.mouse().rightward, 1);
    // Releasing the left button while the right is held: normal speed, and "-"
    // since the right latch is clear.
    EXPECT_EQ(m.poll(0, 0, kRight), '-');
    EXPECT_FALSE(m.mouse().fast);
    EXPECT_EQ(m.mouse().threshold, 36);
}

TEST(MouseButtons, ARightButtonLatchedBeforeBothGivesNothingAfter) {
    MouseFixture m;
    EXPECT_EQ(m.poll(0, 0, kRight), '-');
    EXPECT_EQ(m.poll(0, 0, kBoth), ' ');
    EXPECT_EQ(m.poll(0, 0, kRight), ' ');
    EXPECT_FALSE(m.mouse().fast);
    // Releasing both at once also returns to normal speed.
    m.poll(0, 0, kBoth);
    EXPECT_TRUE(m.mouse().fast);
    EXPECT_EQ(m.poll(0, 0, kNone), ' ');
    EXPECT_FALSE(m.mouse().fast);
}

TEST(MouseButtons, WithoutAMouseNothingHappens) {
    designtest::DrawingFixture f;
    f.make_character({16, 16});
    f.program().pc.mouse.present = false;
    design::detect_mouse(f.program());
    f.open(9);
    f.design().cursor_column = 5;
    f.program().shell.mouse_key = ' ';
    platform::mouse_feed(f.program().pc.mouse, 500, 0, kLeft);
    design::poll_mouse(f.program());
    EXPECT_EQ(f.program().shell.mouse_key, ' ');
    EXPECT_EQ(f.design().cursor_column, 5);
}

TEST(WrappedPosition, MovesOneDotAtATimeWithWrap) {
    EXPECT_EQ(design::wrapped_position(5, 2, 16), 7);
    EXPECT_EQ(design::wrapped_position(15, 1, 16), 0);
    EXPECT_EQ(design::wrapped_position(0, -1, 16), 15);
    EXPECT_EQ(design::wrapped_position(3, 35, 16), 6);
    EXPECT_EQ(design::wrapped_position(3, -35, 16), 0);
    EXPECT_EQ(design::wrapped_position(3, 7, 0), 3);  // no window yet
}

}  // namespace
