#pragma once
// Terminal input as the PC's key codes: a pure translation of what ncurses'
// get_wch reports, so that it can be tested from a table.
#include <cstdint>
#include <optional>

namespace frontends::terminal {

struct TerminalKey {
    enum class Kind : uint8_t {
        kNone,      // nothing for the program (an unknown key, a character CP437 lacks)
        kPlain,     // one byte
        kExtended,  // 0 and then `code`, the scan code
        kResize,    // the terminal changed size
        kMouse,     // a mouse report is waiting (getmouse)
    };
    Kind kind = Kind::kNone;
    uint8_t code = 0;
    bool operator==(const TerminalKey&) const = default;
};

// `status` is get_wch's result (OK for a character, KEY_CODE_YES for a key code,
// anything else for no input), `code` what it stored.
TerminalKey translate_terminal_key(int status, uint32_t code);

// Terminals send Alt+Backspace as Esc followed at once by Backspace (DEL or ^H): when
// `first` and `second` arrived together as such a pair, the PC's Alt+Backspace
// (extended, scan code 14), else nothing and the two keys stand as they are.
std::optional<TerminalKey> alt_backspace_pair(const TerminalKey& first, const TerminalKey& second);

}  // namespace frontends::terminal
