/*
 * Walks the cursor towards the oldest report, one mickey per call, measuring the distance afresh
 * each time from where the cursor now stands. On arrival the report is removed and its buttons are
 * fed; a change of buttons then blocks further feeds until the program's read count moves.
 */
#include "frontends/terminal/terminal_mouse.h"

namespace frontends::terminal {
namespace {

// Rounds down, for b above 0: with b = 2, 1 gives 0 but -1 gives -1, so a click one cell left of
// the cursor is not taken as reached.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

namespace {

bool next_feed(MouseChase& chase, int cursor_x, int cursor_y, uint8_t held, MouseFeed& feed) {
    if (chase.reports.empty()) return false;
    const MouseReport report = chase.reports.front();
    const int dots_x = floor_div(report.x - cursor_x, kCellsPerDot);
    const int dots_y = report.y - cursor_y;
    const bool no_cursor = cursor_x < 0 || cursor_y < 0;
    const bool arrived = !no_cursor && dots_x == 0 && dots_y == 0;
    if (arrived || no_cursor || chase.spent >= kMickeysPerReport) {
        chase.reports.pop_front();
        chase.spent = 0;
        // Only a report whose dot was reached presses its buttons there.
        feed = {0, 0, arrived ? report.buttons : static_cast<uint8_t>(0)};
        return true;
    }
    ++chase.spent;
    // Across first, then down or up; the held buttons stay as they are on the way.
    feed = {dots_x != 0 ? sign(dots_x) : 0, dots_x == 0 ? sign(dots_y) : 0, held};
    return true;
}

}  // namespace

bool next_mouse_feed(MouseChase& chase, int cursor_x, int cursor_y, uint8_t held,
                     uint32_t button_reads, MouseFeed& feed) {
    if (chase.awaiting_read && button_reads == chase.reads_at_change) return false;
    chase.awaiting_read = false;
    if (!next_feed(chase, cursor_x, cursor_y, held, feed)) return false;
    if (feed.buttons != held) {
        chase.awaiting_read = true;
        chase.reads_at_change = button_reads;
    }
    return true;
}

}  // namespace frontends::terminal
