#pragma once
// The mouse driver model: presence, reset, buttons, motion counters in mickeys.
// Front ends move it and press its buttons (mouse_feed); the program reads it only
// through the driver functions below.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

// Where a person points, as the window and the terminal know it: a position of the
// picture (a framebuffer pixel; a cell of the text adaptor) and the buttons held
// after the event. The design screen takes these besides the driver's mickeys.
struct PointerEvent {
    int x = 0, y = 0;
    uint8_t buttons = 0;     // bit 0 left, bit 1 right
    bool selecting = false;  // Shift or Ctrl held: a drag that selects, not draws
    bool operator==(const PointerEvent&) const = default;
};

// Pointer events kept for the program at most; beyond it a move replaces the last
// move with the same buttons, so that a held-up program costs memory, not presses.
inline constexpr size_t kPointerEventLimit = 1024;

struct Mouse {
    bool present = false;  // decided by the front end
    uint8_t buttons = 0;   // bit 0 left, bit 1 right
    int32_t motion_x = 0;  // mickeys since the last motion-counter read
    int32_t motion_y = 0;
    int ratio_x = 8, ratio_y = 16;  // mickeys per 8 pixels
    int cursor_x = 0, cursor_y = 0;
    // Motion not yet turned into whole pixels of cursor movement, in eighths of a mickey.
    int32_t cursor_rest_x = 0, cursor_rest_y = 0;
    int max_x = 639, max_y = 199;  // the cursor's range, from 0
    // How often the program has asked for the buttons (function 3), so that a front
    // end that replays a click can wait until the press was seen before releasing.
    mutable uint32_t button_reads = 0;
    std::deque<PointerEvent> pointer_events;  // oldest first
    // A front end has placed a pointer event: from then on the design screen follows
    // the pointer, and the mickeys and buttons fed beside it serve the other screens.
    bool pointer_known = false;
};

// The driver's motion counters are 16-bit: motion beyond their range is held at
// the limit rather than wrapping round into the opposite direction.
inline constexpr int32_t kMickeyLimit = 32767;

// Driver function 0: answers 0 when no mouse is present, else 0xFFFF; puts the
// cursor at the centre of its range, clears the counters and sets the default
// ratio (8 horizontal, 16 vertical).
int mouse_reset(Mouse& mouse);
// Function 0Fh; values outside 1 to 32767 leave the ratio unchanged.
void mouse_set_ratio(Mouse& mouse, int horizontal, int vertical);
uint8_t mouse_buttons(const Mouse& mouse);          // function 3
void mouse_set_cursor(Mouse& mouse, int x, int y);  // function 4, clamped
// Function 0Bh: the signed mickeys since the last call; resets the counters.
void mouse_motion(Mouse& mouse, int32_t& dx, int32_t& dy);
// Whether the motion counters hold mickeys not yet read by mouse_motion.
bool mouse_motion_pending(const Mouse& mouse);
// Called by front ends: the mouse moved by (dx, dy) mickeys with these buttons held.
// Ignored when no mouse is present.
void mouse_feed(Mouse& mouse, int32_t dx, int32_t dy, uint8_t buttons);

// Called by front ends that know the pointer's position: the person pointed at
// (x, y) with these buttons held; sets pointer_known. Ignored when no mouse is
// present.
void mouse_point(Mouse& mouse, int x, int y, uint8_t buttons, bool selecting = false);
// The oldest pointer event not yet taken; false when there is none.
bool mouse_take_point(Mouse& mouse, PointerEvent& event);
bool mouse_point_pending(const Mouse& mouse);
// Drops every pointer event not yet taken (a screen that does not use them).
void mouse_forget_points(Mouse& mouse);

}  // namespace platform
