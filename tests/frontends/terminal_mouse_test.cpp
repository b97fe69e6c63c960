#include "frontends/terminal/terminal_mouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace frontends::terminal {
namespace {

// The program's side of a chase: the cursor moves one dot (two cells across) for
// each mickey fed, and the buttons are read when `reads` says so.
struct Program {
    int x = 10, y = 5;
    uint8_t held = 0;
    uint32_t reads = 0;
    std::vector<MouseFeed> feeds;

    bool step(MouseChase& chase) {
        MouseFeed feed;
        if (!next_mouse_feed(chase, x, y, held, reads, feed)) return false;
        x += feed.dx * kCellsPerDot;
        y += feed.dy;
        held = feed.buttons;
        feeds.push_back(feed);
        return true;
    }
};

TEST(TerminalMouse, AClickMovesDotByDotThenPressesThere) {
    MouseChase chase;
    chase.reports.push_back({16, 3, 1});  // three dots right, two rows up, left button
    Program program;
    while (program.step(chase)) ++program.reads;
    const std::vector<MouseFeed> expected = {{1, 0, 0},  {1, 0, 0},  {1, 0, 0},
                                             {0, -1, 0}, {0, -1, 0}, {0, 0, 1}};
    ASSERT_EQ(program.feeds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(program.feeds[i].dx, expected[i].dx) << i;
        EXPECT_EQ(program.feeds[i].dy, expected[i].dy) << i;
        EXPECT_EQ(program.feeds[i].buttons, expected[i].buttons) << i;
    }
    EXPECT_EQ(program.x, 16);
    EXPECT_EQ(program.y, 3);
}

// Press and release arrive together: the release waits until the program has read
// the buttons once since the press, however often the front end asks.
TEST(TerminalMouse, AReleaseWaitsUntilThePressWasRead) {
    MouseChase chase;
    chase.reports.push_back({10, 5, 1});
    chase.reports.push_back({10, 5, 0});
    Program program;
    ASSERT_TRUE(program.step(chase));
    EXPECT_EQ(program.held, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(program.step(chase)) << "the press is not read yet";
    EXPECT_EQ(program.held, 1);
    ++program.reads;
    ASSERT_TRUE(program.step(chase));
    EXPECT_EQ(program.held, 0);
    EXPECT_TRUE(chase.reports.empty());
}

// A drag holds the button along the way without waiting at each dot: only changes of
// the buttons wait for a read.
TEST(TerminalMouse, ADragFeedsItsMovesWithTheButtonHeld) {
    MouseChase chase;
    chase.reports.push_back({10, 5, 1});
    chase.reports.push_back({14, 5, 1});
    Program program;
    ASSERT_TRUE(program.step(chase));  // the press
    ++program.reads;
    int moves = 0;
    while (program.step(chase)) ++moves;
    EXPECT_EQ(moves, 3);  // two dots, then arrived with the button still held
    EXPECT_EQ(program.x, 14);
    EXPECT_EQ(program.held, 1);
}

TEST(TerminalMouse, WithoutACursorOrOutOfReachTheReportIsDroppedUnpressed) {
    MouseChase chase;
    chase.reports.push_back({3, 3, 1});
    MouseFeed feed;
    ASSERT_TRUE(next_mouse_feed(chase, -1, -1, 0, 0, feed));
    EXPECT_EQ(feed.buttons, 0);
    EXPECT_TRUE(chase.reports.empty());

    chase.reports.push_back({100, 5, 1});  // a cursor that never moves never arrives
    chase.spent = kMickeysPerReport;
    ASSERT_TRUE(next_mouse_feed(chase, 10, 5, 0, 0, feed));
    EXPECT_EQ(feed.buttons, 0);
    EXPECT_TRUE(chase.reports.empty());
}

}  // namespace
}  // namespace frontends::terminal
