#include "platform/mouse.h"

#include <algorithm>

namespace platform {
namespace {

int32_t add_limited(int32_t counter, int32_t delta) {
    int64_t sum = static_cast<int64_t>(counter) + delta;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, -kMickeyLimit - 1, kMickeyLimit));
}

// Moves one cursor coordinate by mickeys at `ratio` mickeys per 8 pixels. `rest`
// keeps, in eighths of a mickey, the part that did not make a whole pixel.
void move_axis(int& position, int32_t& rest, int32_t mickeys, int ratio, int limit) {
    int64_t total = static_cast<int64_t>(rest) + static_cast<int64_t>(mickeys) * 8;
    int64_t pixels = total / ratio;  // rounds toward zero
    rest = static_cast<int32_t>(total - pixels * ratio);
    position = static_cast<int>(std::clamp<int64_t>(position + pixels, 0, limit));
}

}  // namespace

int mouse_reset(Mouse& mouse) {
    if (!mouse.present) return 0;
    mouse.motion_x = mouse.motion_y = 0;
    mouse.ratio_x = 8;
    mouse.ratio_y = 16;
    mouse.cursor_rest_x = mouse.cursor_rest_y = 0;
    mouse.cursor_x = (mouse.max_x + 1) / 2;
    mouse.cursor_y = (mouse.max_y + 1) / 2;
    return 0xFFFF;
}

void mouse_set_ratio(Mouse& mouse, int horizontal, int vertical) {
    if (horizontal < 1 || horizontal > kMickeyLimit || vertical < 1 || vertical > kMickeyLimit)
        return;
    mouse.ratio_x = horizontal;
    mouse.ratio_y = vertical;
    mouse.cursor_rest_x = mouse.cursor_rest_y = 0;
}

uint8_t mouse_buttons(const Mouse& mouse) {
    ++mouse.button_reads;
    return mouse.present ? (mouse.buttons & 3) : 0;
}

void mouse_set_cursor(Mouse& mouse, int x, int y) {
    mouse.cursor_x = std::clamp(x, 0, mouse.max_x);
    mouse.cursor_y = std::clamp(y, 0, mouse.max_y);
    mouse.cursor_rest_x = mouse.cursor_rest_y = 0;
}

void mouse_motion(Mouse& mouse, int32_t& dx, int32_t& dy) {
    dx = mouse.motion_x;
    dy = mouse.motion_y;
    mouse.motion_x = mouse.motion_y = 0;
}

bool mouse_motion_pending(const Mouse& mouse) {
    return mouse.present && (mouse.motion_x != 0 || mouse.motion_y != 0);
}

void mouse_feed(Mouse& mouse, int32_t dx, int32_t dy, uint8_t buttons) {
    if (!mouse.present) return;
    mouse.buttons = buttons & 3;
    mouse.motion_x = add_limited(mouse.motion_x, dx);
    mouse.motion_y = add_limited(mouse.motion_y, dy);
    move_axis(mouse.cursor_x, mouse.cursor_rest_x, dx, mouse.ratio_x, mouse.max_x);
    move_axis(mouse.cursor_y, mouse.cursor_rest_y, dy, mouse.ratio_y, mouse.max_y);
}

void mouse_point(Mouse& mouse, int x, int y, uint8_t buttons, bool selecting) {
    if (!mouse.present) return;
    mouse.pointer_known = true;
    const PointerEvent event{x, y, static_cast<uint8_t>(buttons & 3), selecting};
    std::deque<PointerEvent>& events = mouse.pointer_events;
    if (events.size() >= kPointerEventLimit) {
        // Full: a move joins the last event with the same buttons; a change of the
        // buttons is never lost, the oldest event goes instead.
        if (events.back().buttons == event.buttons && events.back().selecting == event.selecting) {
            events.back() = event;
            return;
        }
        events.pop_front();
    }
    events.push_back(event);
}

bool mouse_take_point(Mouse& mouse, PointerEvent& event) {
    if (mouse.pointer_events.empty()) return false;
    event = mouse.pointer_events.front();
    mouse.pointer_events.pop_front();
    return true;
}

bool mouse_point_pending(const Mouse& mouse) { return !mouse.pointer_events.empty(); }

void mouse_forget_points(Mouse& mouse) { mouse.pointer_events.clear(); }

}  // namespace platform
