#pragma once
// The design macro: a line of design-screen keystrokes that the parameter screen
// shows, changes and replays over the range of codes without showing the screen.
struct Program;

namespace params {

// Operation 5: shows the macro and, on "Y", reads a new one (at most 255 keys).
void show_or_change_macro(Program& program);
// Operation 6: runs the macro on each character of the range.
void replay_macro(Program& program);

}  // namespace params
