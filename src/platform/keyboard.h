#pragma once
// The keyboard buffer of the emulated PC. Keys are bytes: a printable key is its
// CP437 byte; an extended key is 0 followed by its scan code.
#include <cstdint>
#include <deque>

namespace platform {

// Scan codes of the extended keys.
namespace scan {
inline constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65,
                         kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                         kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
// Alt+Backspace, the PC keyboard's undo key.
inline constexpr uint8_t kAltBackspace = 14;
}  // namespace scan

inline constexpr uint8_t kEnter = 13, kEsc = 27, kBackspace = 8, kTab = 9;
// Ctrl with a letter types its place in the alphabet: the undo and redo keys.
inline constexpr uint8_t kCtrlY = 0x19, kCtrlZ = 0x1A;

struct Keyboard {
    std::deque<uint8_t> buffer;  // bytes not yet read by the program
};

void push_key(Keyboard& keyboard, uint8_t ch);             // a plain key
void push_extended_key(Keyboard& keyboard, uint8_t scan);  // 0 then the scan code
void drop_waiting_keys(Keyboard& keyboard);                // empties the buffer

}  // namespace platform
