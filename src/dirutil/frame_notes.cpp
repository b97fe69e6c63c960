#include "dirutil/frame_notes.h"

#include "platform/console.h"
#include "state/program.h"
#include "toolkit/regions.h"

namespace dirutil {

namespace {

constexpr uint8_t kHorizontal = 205;
constexpr int kTopRow = 19, kBottomRow = 24;  // edges of the short frame
constexpr int kFirstColumn = 2, kLastColumn = 79;
// Text may fill columns 3 to 78: one line of the edge stays visible on each side, and
// the window's last cell is never written (that would scroll the one-row window).
constexpr size_t kNoteWidth = 76;

std::string fitted(const std::string& note) {
    if (note.size() <= kNoteWidth) return note;
    return "..." + note.substr(note.size() - (kNoteWidth - 3));
}

}  // namespace

void write_frame_note(Program& program, FrameEdge edge, const std::string& note) {
    toolkit::select_region(program, toolkit::kMenuArea);  // the frame's colours
    platform::Console& console = program.pc.console;
    int row = edge == FrameEdge::kTop ? kTopRow : kBottomRow;
    platform::set_window(console, kFirstColumn, row, kLastColumn, row);
    platform::write_text(console, std::string(kNoteWidth + 1, static_cast<char>(kHorizontal)));
    platform::go_to(console, 2, 1);
    platform::write_text(console, fitted(note));
}

}  // namespace dirutil
