/*
 * Appends key bytes at the back of the queue; an extended key's 0 must directly precede its scan
 * code.
 */
#include "platform/keyboard.h"

namespace platform {

void push_key(Keyboard& keyboard, uint8_t ch) { keyboard.buffer.push_back(ch); }

void push_extended_key(Keyboard& keyboard, uint8_t scan) {
    keyboard.buffer.push_back(0);
    keyboard.buffer.push_back(scan);
}

void drop_waiting_keys(Keyboard& keyboard) { keyboard.buffer.clear(); }

}  // namespace platform
