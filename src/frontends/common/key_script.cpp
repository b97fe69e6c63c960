#include "frontends/common/key_script.h"

#include "platform/machine.h"

namespace frontends {

bool KeyScript::deliver_next(platform::Machine& pc) {
    while (next_ < items_.size() && items_[next_].kind == ScriptItem::Kind::kShot) {
        ++next_;
        ++shots_taken_;
        if (shot_handler_) shot_handler_();
    }
    if (next_ >= items_.size()) return false;
    const ScriptItem& item = items_[next_++];
    for (const MouseMotion& motion : item.mouse) {
        platform::mouse_feed(pc.mouse, motion.dx, motion.dy, motion.buttons);
    }
    for (uint8_t byte : item.keys) pc.keyboard.buffer.push_back(byte);
    ++delivered_;
    return true;
}

}  // namespace frontends
