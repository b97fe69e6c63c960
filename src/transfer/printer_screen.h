#pragma once
#include <string>

struct Program;

namespace transfer {

// The F8 screen, one operation per call: download the font through the printer
// section, print a line of text or a hex string, send a form feed, switch the
// configuration trace. Leaves the pending key F8 so that the screen comes back.
void printer_screen(Program& program);

// The bytes a hex test string stands for: each pair of characters through the hex
// pair value; an odd last character is dropped.
std::string hex_string_bytes(const std::string& text);

}  // namespace transfer
