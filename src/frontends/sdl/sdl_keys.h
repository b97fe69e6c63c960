#pragma once
// SDL keyboard events as the PC's key codes: a pure mapping, tested from a table.
// Printable characters arrive as SDL text input (so the keyboard layout and Shift
// are the system's); key events give the named keys and Ctrl with a letter.
#include <SDL_keycode.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace frontends::sdl {

struct SdlKey {
    enum class Kind : uint8_t { kNone, kPlain, kExtended };
    Kind kind = Kind::kNone;
    uint8_t code = 0;  // the byte of a plain key, the scan code of an extended one
    bool operator==(const SdlKey&) const = default;
};

// A key press (first or repeated). Function keys F1-F10, the cursor block and, with
// Num Lock off, the keypad give extended keys; Enter, Esc, Backspace and Tab their
// control bytes; Ctrl with a letter its control byte (Ctrl+A is 1). Everything else,
// printable keys included, gives none: their text arrives separately.
SdlKey translate_key(SDL_Keycode key, uint16_t modifiers);

// F11 and Alt+Enter switch the window to full screen and back; they are the
// window's own keys and type nothing.
bool is_full_screen_toggle(SDL_Keycode key, uint16_t modifiers);

// Typed text (UTF-8) as key bytes: ASCII as itself, other characters as their CP437
// byte when the code page has them; characters it lacks, and control characters,
// are dropped.
std::vector<uint8_t> translate_text(std::string_view utf8);

}  // namespace frontends::sdl
