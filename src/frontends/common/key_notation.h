#pragma once
// The key-script notation of --keys and --keys-text, parsed into the steps a front
// end delivers one wait at a time. Pure: no machine, no files.
//
//   a character         the key that types it (UTF-8 text; characters outside ASCII
//                       are typed as their CP437 byte)
//   CR, LF              line ends are ignored
//   <Enter> <Esc> <Bksp> <Tab> <F1>..<F10> <Up> <Down> <Left> <Right> <Home> <End>
//   <PgUp> <PgDn> <Ins> <Del>
//                       named keys (names matched without regard to case)
//   <lt>                the key "<"
//   <xHH>               the byte HHh (two hex digits; 00 is refused: extended keys
//                       have names)
//   <Mouse DX DY B>     mouse motion in mickeys with buttons B held (bit 0 left,
//                       bit 1 right)
//   <Shot>              writes the result files at that moment; types nothing
//   <Ahead>..</Ahead>   keys (and mouse motions) typed together at one wait
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frontends {

struct MouseMotion {
    int32_t dx = 0, dy = 0;
    uint8_t buttons = 0;  // bit 0 left, bit 1 right
    bool operator==(const MouseMotion&) const = default;
};

// What one wait delivers.
struct ScriptItem {
    enum class Kind : uint8_t {
        kInput,  // keys and mouse motions: one key, one motion, or an <Ahead> group
        kShot,   // write the result files now, then go on to the next item
    };
    Kind kind = Kind::kInput;
    // Key bytes in typing order: a plain key is one byte, an extended key 0 and its
    // scan code.
    std::vector<uint8_t> keys;
    std::vector<MouseMotion> mouse;
    bool operator==(const ScriptItem&) const = default;
};

struct KeyNotationResult {
    std::vector<ScriptItem> items;
    // Empty when the text was understood; else what is wrong and where, e.g.
    // "unknown key name <Foo> at line 1, column 4".
    std::string error;
    bool ok() const { return error.empty(); }
};

KeyNotationResult parse_key_notation(std::string_view text);

class ScriptCode;
// The same parse appended to `code` (left empty on an error), for scripts kept in
// their compact form. Returns the error, "" when the text was understood.
std::string parse_key_notation_into(std::string_view text, ScriptCode& code);

// Limits that keep a script's values within what the mouse model holds.
inline constexpr int32_t kMaxMouseMickeys = 1000000;
// Longest name between angle brackets looked at before "no closing >" is reported.
inline constexpr size_t kMaxKeyNameLength = 64;

}  // namespace frontends
