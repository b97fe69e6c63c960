/*
 * Maps SDL key presses and typed text to the bytes and scan codes of a PC keyboard, keeping no
 * state. A press is matched against the function keys, the named keys, the keypad and Ctrl with a
 * letter, in that order; one that matches nothing gives kNone, and its character is expected
 * through translate_text. Callers must ask is_full_screen_toggle first, because translate_key
 * ignores Alt on Enter.
 */
#include "frontends/sdl/sdl_keys.h"

#include "frontends/common/cp437.h"
#include "platform/keyboard.h"

namespace frontends::sdl {
namespace {

using Kind = SdlKey::Kind;

SdlKey extended(uint8_t scan) { return {Kind::kExtended, scan}; }
SdlKey plain(uint8_t byte) { return {Kind::kPlain, byte}; }

// The keypad's second meaning, the cursor block, while Num Lock is off.
SdlKey keypad_cursor(SDL_Keycode key) {
    namespace scan = platform::scan;
    // Keypad 5 has no cursor meaning and gives kNone like any other key.
    switch (key) {
        case SDLK_KP_7: return extended(scan::kHome);
        case SDLK_KP_8: return extended(scan::kUp);
        case SDLK_KP_9: return extended(scan::kPgUp);
        case SDLK_KP_4: return extended(scan::kLeft);
        case SDLK_KP_6: return extended(scan::kRight);
        case SDLK_KP_1: return extended(scan::kEnd);
        case SDLK_KP_2: return extended(scan::kDown);
        case SDLK_KP_3: return extended(scan::kPgDn);
        case SDLK_KP_0: return extended(scan::kIns);
        case SDLK_KP_PERIOD: return extended(scan::kDel);
        default: return {};
    }
}

}  // namespace

SdlKey translate_key(SDL_Keycode key, uint16_t modifiers) {
    namespace scan = platform::scan;
    // SDL numbers F1 to F10 consecutively, so the distance from F1 carries over: F3 gives kF1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F10)
        return extended(static_cast<uint8_t>(scan::kF1 + (key - SDLK_F1)));
    switch (key) {
        case SDLK_HOME: return extended(scan::kHome);
        case SDLK_UP: return extended(scan::kUp);
        case SDLK_PAGEUP: return extended(scan::kPgUp);
        case SDLK_LEFT: return extended(scan::kLeft);
        case SDLK_RIGHT: return extended(scan::kRight);
        case SDLK_END: return extended(scan::kEnd);
        case SDLK_DOWN: return extended(scan::kDown);
        case SDLK_PAGEDOWN: return extended(scan::kPgDn);
        case SDLK_INSERT: return extended(scan::kIns);
        case SDLK_DELETE: return extended(scan::kDel);
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return plain(platform::kEnter);
        case SDLK_ESCAPE: return plain(platform::kEsc);
        case SDLK_BACKSPACE:
            return (modifiers & KMOD_ALT) ? extended(scan::kAltBackspace)
                                          : plain(platform::kBackspace);
        case SDLK_TAB: return plain(platform::kTab);
        default: break;
    }
    // With Num Lock on, the keypad digits fall through to kNone and type through their text events
    // instead.
    if (!(modifiers & KMOD_NUM)) {
        SdlKey cursor = keypad_cursor(key);
        if (cursor.kind != Kind::kNone) return cursor;
    }
    // Ctrl with a letter types its control byte, as on the PC; Alt combinations are
    // the window system's.
    if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT) && key >= SDLK_a && key <= SDLK_z)
        return plain(static_cast<uint8_t>(key - SDLK_a + 1));
    return {};
}

bool is_full_screen_toggle(SDL_Keycode key, uint16_t modifiers) {
    // F11 counts with any modifier. Enter needs Alt without Ctrl, so Ctrl+Alt+Enter still types
    // Enter.
    if (key == SDLK_F11) return true;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) &&
           !(modifiers & KMOD_CTRL);
}

std::vector<uint8_t> translate_text(std::string_view utf8) {
    std::vector<uint8_t> keys;
    size_t pos = 0;
    while (pos < utf8.size()) {
        // decode_utf8 has to move pos on even when it yields no character, since nothing else in
        // the loop does.
        std::optional<char32_t> cp = decode_utf8(utf8, pos);
        // Enter, Tab and the like already come from translate_key, so control characters in the
        // text would type them twice.
        if (!cp || *cp < 0x20 || *cp == 0x7F) continue;
        if (std::optional<uint8_t> byte = typed_key_from_unicode(*cp)) keys.push_back(*byte);
    }
    return keys;
}

}  // namespace frontends::sdl
