#pragma once
// Start-up, the main loop and shut-down.
struct Program;

namespace shell {

// Start-up: everything before the main loop (screen, adaptor, characters, colours,
// configuration, mouse, and the start-up screen).
void start_up(Program& program);
// The main menu loop; returns when the user confirms quitting.
void main_loop(Program& program);
// The whole run: start-up, main loop, shut-down. Returns the exit status (0).
int run_program(Program& program);

}  // namespace shell
