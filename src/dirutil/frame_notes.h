#pragma once
// A short note written over the top or bottom edge of the short menu frame.
#include <string>

struct Program;

namespace dirutil {

enum class FrameEdge { kTop, kBottom };

// Redraws the edge's line and writes the note on it from column 3; an empty note
// leaves the plain edge. A note too long for the edge keeps its end, marked "...".
void write_frame_note(Program& program, FrameEdge edge, const std::string& note);

}  // namespace dirutil
