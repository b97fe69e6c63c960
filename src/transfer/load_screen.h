#pragma once
struct Program;

namespace transfer {

// The F4 screen: loads the font, its header, its trailer or one character through
// the configuration, or the current character's dots from a matrix or hex file.
void load(Program& program);

}  // namespace transfer
