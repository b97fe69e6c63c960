#pragma once
// The terminal's mouse reports (a cell and the buttons) turned into the mouse driver's
// mickeys. The program sees only a relative mouse, so a click is delivered by moving
// the driver's mouse one mickey at a time until the design screen's cursor (the text
// adaptor's cursor cell) stands on the clicked dot, and then pressing the buttons.
// Whatever the speed MS or MF, each move the program makes is one dot, and a button
// held along a drag writes or erases every dot on the way. A pure state machine,
// tested from tables.
#include <cstdint>
#include <deque>

namespace frontends::terminal {

struct MouseReport {
    int x = 0, y = 0;     // the cell, from the top left
    uint8_t buttons = 0;  // held after the event: bit 0 left, bit 1 right
};

// One feed for the driver model: motion in mickeys and the buttons held.
struct MouseFeed {
    int32_t dx = 0, dy = 0;
    uint8_t buttons = 0;
};

struct MouseChase {
    std::deque<MouseReport> reports;  // oldest first
    int32_t spent = 0;                // mickeys given to the oldest report so far
    // A feed changed the buttons and the program had read them this many times then:
    // no other feed follows until it has read them again, so that a click whose press
    // and release arrive together is never lost between two of its polls.
    bool awaiting_read = false;
    uint32_t reads_at_change = 0;
};

// A report that this many mickeys have not brought the cursor to (a click outside
// the grid, where the cursor can never go) is given up, its buttons not pressed.
inline constexpr int32_t kMickeysPerReport = 200000;
// Dots are this many cells across on the text adaptor.
inline constexpr int kCellsPerDot = 2;

// The next feed for the oldest report, with the cursor cell where the screen now
// shows it ((-1, -1) when none: the report is dropped), the buttons held now and
// how often the program has read the buttons so far. Nothing to feed (no report, or
// a change of the buttons not yet read): false.
bool next_mouse_feed(MouseChase& chase, int cursor_x, int cursor_y, uint8_t held,
                     uint32_t button_reads, MouseFeed& feed);

}  // namespace frontends::terminal
