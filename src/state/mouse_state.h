#pragma once
// The design screen's mouse state: whether a driver answered at start-up, the speed
// in force, the button latches and the motion sums that turn mickeys into dots.
#include <cstdint>

namespace design {

struct MouseState {
    bool present = false;     // a mouse driver answered at start-up
    bool fast = false;        // both buttons are held: the fast speed MF is in force
    bool left_latch = false;  // the button's key was given and the cursor has not moved
    bool right_latch = false;
    int16_t threshold = 36;  // T: mickeys per dot, MS at normal speed, MF when fast
    // Signed 16-bit sums of mickeys, one per direction; the remainder of a move stays.
    int16_t rightward = 0, leftward = 0, downward = 0, upward = 0;
};

// Normal speed: the fast flag cleared, the threshold MS.
inline void set_normal_speed(MouseState& mouse, int16_t ms) {
    mouse.fast = false;
    mouse.threshold = ms;
}

// Fast speed: the fast flag set, all four sums cleared, the threshold MF.
inline void set_fast_speed(MouseState& mouse, int16_t mf) {
    mouse.fast = true;
    mouse.rightward = mouse.leftward = mouse.downward = mouse.upward = 0;
    mouse.threshold = mf;
}

}  // namespace design
