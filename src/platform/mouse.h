#pragma once
// The mouse driver model: presence, reset, buttons, motion counters in mickeys.
// Front ends move it and press its buttons (mouse_feed); the program reads it only
// through the driver functions below.
#include <cstdint>

namespace platform {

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

}  // namespace platform
