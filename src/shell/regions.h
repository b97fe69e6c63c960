#pragma once
// Screen regions, the menu frame and the Hit Return pause that every text screen uses.
struct Program;

namespace shell {

// Makes the region's rectangle the window (cursor at its top left) for the codes
// T A B F M P S C D N L; any other code leaves window and cursor alone. Then sets the
// text colours Q5 (background) and Q6 (foreground) in every case. Does not clear.
void select_region(Program& program, char code);

enum class FrameForm { kFull = 'M', kShort = 'P' };
// Draws the double-line frame in region M; leaves M selected, cursor after the frame.
void draw_menu_frame(Program& program, FrameForm form);

// "Hit Return to continue. . ." at the cursor, then reads and discards one line.
void hit_return_pause(Program& program);

}  // namespace shell
