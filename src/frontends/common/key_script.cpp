#include "frontends/common/key_script.h"

#include "platform/machine.h"

namespace frontends {

KeyScript::KeyScript(const std::vector<ScriptItem>& items) {
    for (const ScriptItem& item : items) code_.add_item(item);
}

bool KeyScript::deliver_next(platform::Machine& pc) {
    for (;;) {
        if (!code_.read_item(next_, item_)) {
            next_ = code_.size();  // nothing more can be read
            return false;
        }
        if (item_.kind != ScriptItem::Kind::kShot) break;
        ++shots_taken_;
        if (shot_handler_) shot_handler_();
    }
    for (const MouseMotion& motion : item_.mouse) {
        platform::mouse_feed(pc.mouse, motion.dx, motion.dy, motion.buttons);
    }
    for (uint8_t byte : item_.keys) pc.keyboard.buffer.push_back(byte);
    ++delivered_;
    return true;
}

KeyScriptResult parse_key_script(std::string_view text) {
    KeyScriptResult result;
    ScriptCode code;
    result.error = parse_key_notation_into(text, code);
    if (result.ok()) result.script = KeyScript(std::move(code));
    return result;
}

}  // namespace frontends
