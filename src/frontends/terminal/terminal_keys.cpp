/*
 * Sorts input by get_wch's status: a key code goes through the function key range and then a
 * table, a character through a few special cases and then the CP437 lookup. Input that matches
 * nothing comes out as the default key, of kind kNone, so the caller can pass each result on
 * without checking for failure. No state is kept between calls; pairing an Esc with the key after
 * it is left to the caller, which reads both and asks about them together.
 */
#include "frontends/terminal/terminal_keys.h"

#include <curses.h>

#include <array>

#include "frontends/common/cp437.h"
#include "platform/keyboard.h"

namespace frontends::terminal {
namespace {

using Kind = TerminalKey::Kind;

struct KeyCodeEntry {
    int key_code;
    TerminalKey key;
};

constexpr TerminalKey extended(uint8_t scan) { return {Kind::kExtended, scan}; }
constexpr TerminalKey plain(uint8_t byte) { return {Kind::kPlain, byte}; }

// ncurses key codes that have a PC key. The keypad's corners (A1, A3, C1, C3) and
// the VT220 Find and Select keys are where some terminals send Home, PgUp, End, PgDn.
const std::array<KeyCodeEntry, 22> kKeyCodes = {{
    {KEY_UP, extended(platform::scan::kUp)},
    {KEY_DOWN, extended(platform::scan::kDown)},
    {KEY_LEFT, extended(platform::scan::kLeft)},
    {KEY_RIGHT, extended(platform::scan::kRight)},
    {KEY_HOME, extended(platform::scan::kHome)},
    {KEY_END, extended(platform::scan::kEnd)},
    {KEY_PPAGE, extended(platform::scan::kPgUp)},
    {KEY_NPAGE, extended(platform::scan::kPgDn)},
    {KEY_IC, extended(platform::scan::kIns)},
    {KEY_DC, extended(platform::scan::kDel)},
    {KEY_A1, extended(platform::scan::kHome)},
    {KEY_A3, extended(platform::scan::kPgUp)},
    {KEY_C1, extended(platform::scan::kEnd)},
    {KEY_C3, extended(platform::scan::kPgDn)},
    {KEY_FIND, extended(platform::scan::kHome)},
    {KEY_SELECT, extended(platform::scan::kEnd)},
    {KEY_ENTER, plain(platform::kEnter)},
    {KEY_BACKSPACE, plain(platform::kBackspace)},
    {KEY_RESIZE, {Kind::kResize, 0}},
    {KEY_B2, {Kind::kNone, 0}},  // the keypad's centre
    {KEY_BTAB, {Kind::kNone, 0}},
    {KEY_MOUSE, {Kind::kMouse, 0}},
}};

TerminalKey from_key_code(uint32_t code) {
    const int key_code = static_cast<int>(code);
    // KEY_F(n) numbers are consecutive, so the distance from F1 carries over to the scan codes:
    // KEY_F(3) gives kF1 + 2. F11 and above are not in the table either and give kNone.
    if (key_code >= KEY_F(1) && key_code <= KEY_F(10)) {
        return extended(static_cast<uint8_t>(platform::scan::kF1 + (key_code - KEY_F(1))));
    }
    for (const auto& entry : kKeyCodes) {
        if (entry.key_code == key_code) return entry.key;
    }
    return {};
}

TerminalKey from_character(uint32_t code) {
    switch (code) {
        case 0:  // Ctrl-Space: a 0 byte would start an extended key
            return {};
        case '\n':
        case '\r': return plain(platform::kEnter);
        case 0x7F:  // what most terminals send for Backspace
        case 0x08: return plain(platform::kBackspace);
        default: break;
    }
    const auto key = typed_key_from_unicode(static_cast<char32_t>(code));
    if (!key) return {};
    return plain(*key);
}

}  // namespace

// The status has to choose, since the two number ranges overlap: 259 is KEY_UP as a key code but
// U+0103 as a character. On ERR the code is ignored.
TerminalKey translate_terminal_key(int status, uint32_t code) {
    if (status == KEY_CODE_YES) return from_key_code(code);
    if (status == OK) return from_character(code);
    return {};
}

std::optional<TerminalKey> alt_backspace_pair(const TerminalKey& first, const TerminalKey& second) {
    // DEL, ^H and KEY_BACKSPACE have all become plain kBackspace by now, so one comparison covers
    // them.
    if (first != plain(platform::kEsc) || second != plain(platform::kBackspace))
        return std::nullopt;
    return extended(platform::scan::kAltBackspace);
}

}  // namespace frontends::terminal
