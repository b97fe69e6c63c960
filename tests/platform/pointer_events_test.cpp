// Pointer events of the mouse driver model: kept in order, bounded without losing
// a change of the buttons, and nothing without a mouse.
#include <gtest/gtest.h>

#include "platform/mouse.h"

namespace {

TEST(PointerEvents, KeptInOrderAndIgnoredWithoutAMouse) {
    platform::Mouse mouse;
    platform::mouse_point(mouse, 1, 2, 1);
    EXPECT_FALSE(platform::mouse_point_pending(mouse));
    EXPECT_FALSE(mouse.pointer_known);
    mouse.present = true;
    platform::mouse_point(mouse, 1, 2, 1);
    platform::mouse_point(mouse, 3, 4, 0xFF);  // only the two buttons count
    EXPECT_TRUE(mouse.pointer_known);
    platform::PointerEvent e;
    ASSERT_TRUE(platform::mouse_take_point(mouse, e));
    EXPECT_EQ(e, (platform::PointerEvent{1, 2, 1}));
    ASSERT_TRUE(platform::mouse_take_point(mouse, e));
    EXPECT_EQ(e, (platform::PointerEvent{3, 4, 3}));
    EXPECT_FALSE(platform::mouse_take_point(mouse, e));
}

TEST(PointerEvents, AFullQueueJoinsMovesButKeepsTheLastButtonChange) {
    platform::Mouse mouse;
    mouse.present = true;
    for (size_t i = 0; i < platform::kPointerEventLimit + 50; ++i)
        platform::mouse_point(mouse, static_cast<int>(i), 0, 1);
    EXPECT_EQ(mouse.pointer_events.size(), platform::kPointerEventLimit);
    EXPECT_EQ(mouse.pointer_events.back().x, static_cast<int>(platform::kPointerEventLimit + 49));
    platform::mouse_point(mouse, 7, 7, 0);  // the release
    EXPECT_EQ(mouse.pointer_events.size(), platform::kPointerEventLimit);
    EXPECT_EQ(mouse.pointer_events.back(), (platform::PointerEvent{7, 7, 0}));
    platform::mouse_forget_points(mouse);
    EXPECT_FALSE(platform::mouse_point_pending(mouse));
}

}  // namespace
