#pragma once
// Screen regions, the menu frame and the Hit Return pause that every text screen uses.
struct Program;

namespace toolkit {

// Makes the region's rectangle the window (cursor at its top left) for the codes
// T A B F M P S C D N L; any other code leaves window and cursor alone. Then sets the
// text colours Q5 (background) and Q6 (foreground) in every case. Does not clear.
void select_region(Program& program, char code);

// The region codes, named by where the region lies.
inline constexpr char kUpperArea = 'T';         // rows 1-18: the bodies of screens
inline constexpr char kUpperLeft = 'A';         // left half of the upper area
inline constexpr char kUpperRight = 'B';        // right half of the upper area
inline constexpr char kCodeListArea = 'F';      // the upper area from column 8
inline constexpr char kMenuArea = 'M';          // rows 19-25, where the menu frame goes
inline constexpr char kInsideFullFrame = 'P';   // inside a full frame
inline constexpr char kInsideShortFrame = 'S';  // inside a short frame: prompts
inline constexpr char kFullFrameLeft = 'C';     // left column inside the full frame
inline constexpr char kFullFrameRight = 'D';    // right column inside the full frame
inline constexpr char kBottomRows = 'N';        // the two bottom rows
inline constexpr char kBottomRow = 'L';         // the bottom row

enum class FrameForm { kFull = 'M', kShort = 'P' };
// Draws the double-line frame in region M; leaves M selected, cursor after the frame.
void draw_menu_frame(Program& program, FrameForm form);

// "Hit Return to continue. . ." at the cursor, then reads and discards one line.
void hit_return_pause(Program& program);

}  // namespace toolkit
