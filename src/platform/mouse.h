#pragma once
// The mouse driver model: presence, reset, buttons, motion counters in mickeys.
#include <cstdint>

namespace platform {

struct Mouse {
    bool present = false;      // decided by the front end
    uint8_t buttons = 0;       // bit 0 left, bit 1 right
    int32_t motion_x = 0;      // mickeys since the last motion-counter read
    int32_t motion_y = 0;
    int ratio_x = 8, ratio_y = 16;  // mickeys per 8 pixels
    int cursor_x = 0, cursor_y = 0;
};

// Driver function 0: answers 0 when no mouse is present.
int mouse_reset(Mouse& mouse);
void mouse_set_ratio(Mouse& mouse, int horizontal, int vertical);  // function 0Fh
uint8_t mouse_buttons(const Mouse& mouse);                          // function 3
void mouse_set_cursor(Mouse& mouse, int x, int y);                  // function 4
// Function 0Bh: the signed mickeys since the last call; resets the counters.
void mouse_motion(Mouse& mouse, int32_t& dx, int32_t& dy);
// Called by front ends: the mouse moved by (dx, dy) mickeys with these buttons held.
void mouse_feed(Mouse& mouse, int32_t dx, int32_t dy, uint8_t buttons);

}  // namespace platform
