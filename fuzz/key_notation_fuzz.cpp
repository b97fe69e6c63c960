// libFuzzer target: the key-script notation on any bytes. It must never crash, and
// what it accepts must be well formed: only valid items, an error with a position
// otherwise, and the feeder must type exactly the parsed keys. The compact script
// parsed straight from the text must agree, and hold no more bytes than the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontends/common/key_notation.h"
#include "frontends/common/key_script.h"
#include "platform/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const frontends::KeyNotationResult result = frontends::parse_key_notation(text);
    frontends::KeyScriptResult compact = frontends::parse_key_script(text);
    if (compact.error != result.error || compact.script.code_size() > size) std::abort();
    if (!result.ok()) {
        if (!result.items.empty() || result.error.find(" at line ") == std::string::npos)
            std::abort();
        return 0;
    }
    size_t key_bytes = 0;
    for (const frontends::ScriptItem& item : result.items) {
        if (item.kind == frontends::ScriptItem::Kind::kShot) {
            if (!item.keys.empty() || !item.mouse.empty()) std::abort();
            continue;
        }
        if (item.keys.empty() && item.mouse.empty()) std::abort();
        for (size_t i = 0; i < item.keys.size(); ++i) {
            if (item.keys[i] == 0 && ++i >= item.keys.size()) std::abort();  // 0 needs a scan code
        }
        for (const frontends::MouseMotion& m : item.mouse) {
            if (m.buttons > 3 || m.dx > frontends::kMaxMouseMickeys ||
                m.dx < -frontends::kMaxMouseMickeys || m.dy > frontends::kMaxMouseMickeys ||
                m.dy < -frontends::kMaxMouseMickeys) {
                std::abort();
            }
        }
        key_bytes += item.keys.size();
    }
    if (key_bytes > size) std::abort();  // every key costs at least one byte of text
    platform::Machine pc;
    frontends::KeyScript script(result.items);
    while (script.deliver_next(pc)) {}
    if (pc.keyboard.buffer.size() != key_bytes || !script.exhausted()) std::abort();
    platform::Machine compact_pc;
    while (compact.script.deliver_next(compact_pc)) {}
    if (compact_pc.keyboard.buffer != pc.keyboard.buffer ||
        compact.script.delivered() != script.delivered() ||
        compact.script.shots_taken() != script.shots_taken()) {
        std::abort();
    }
    return 0;
}
