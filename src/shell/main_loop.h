#pragma once
// The main menu: its drawing, the dispatch of keys to screens, the quit question.
#include <cstdint>

struct Program;

namespace shell {

void draw_main_menu(Program& program);
// Runs the screen bound to a key code (";" to "D"); any other code runs nothing.
// Returns false when the user confirmed quitting.
bool dispatch(Program& program, uint8_t key);
// Asks "Are you sure you want to quit? (y/n): "; true for "y" or "Y".
bool quit_question(Program& program);
// F3: refuses without a graphics adaptor, else runs the design screen.
void design_screen_entry(Program& program);

}  // namespace shell
