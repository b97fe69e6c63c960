#pragma once
// The two fixed text screens: help (F1) and about (shown once at start-up).
struct Program;

namespace shell {

void show_help_screen(Program& program);
void show_about_screen(Program& program);

}  // namespace shell
