#pragma once
struct Program;

namespace transfer {

// The F6 screen: saves the font, its header, its trailer or one character through the
// configuration, or exports the current character; an existing output file is kept
// as its backup first.
void save(Program& program);

}  // namespace transfer
