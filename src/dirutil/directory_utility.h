#pragma once
// The directory utility (F10): list files by pattern, change and make directories,
// erase and rename files.
struct Program;

namespace dirutil {

// Leaves the pending key 0 (main menu), a function key's code, or "D" (start again).
void run_directory_utility(Program& program);

}  // namespace dirutil
