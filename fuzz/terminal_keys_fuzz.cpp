// The terminal's key translation on any get_wch result. Nothing may crash, and what
// reaches the program is a key it knows: a plain byte other than 0 (which would
// start an extended key), or the scan code of F1 to F10 or a cursor-block key.
#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frontends/terminal/terminal_keys.h"

namespace {

bool known_scan_code(uint8_t scan) {
    const bool function_key = scan >= 59 && scan <= 68;  // F1 to F10
    const bool cursor_block = scan >= 71 && scan <= 83 && scan != 74 && scan != 76 &&
                              scan != 78;  // Home .. Del, without the keypad's - 5 +
    return function_key || cursor_block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5) return 0;
    const int statuses[] = {OK, KEY_CODE_YES, ERR};
    const int status = statuses[data[0] % 3];
    uint32_t code = 0;
    std::memcpy(&code, data + 1, sizeof code);
    using Kind = frontends::terminal::TerminalKey::Kind;
    const frontends::terminal::TerminalKey key =
        frontends::terminal::translate_terminal_key(status, code);
    switch (key.kind) {
        case Kind::kPlain:
            if (key.code == 0) std::abort();
            break;
        case Kind::kExtended:
            if (!known_scan_code(key.code)) std::abort();
            break;
        case Kind::kNone:
        case Kind::kResize:
            if (key.code != 0) std::abort();
            break;
    }
    if (status == ERR && key.kind != Kind::kNone) std::abort();
    if (status == OK && key.kind != Kind::kPlain && key.kind != Kind::kNone) std::abort();
    return 0;
}
