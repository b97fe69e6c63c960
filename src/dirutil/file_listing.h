#pragma once
struct Program;

namespace dirutil {

// Asks for a path with wildcards and lists the matching names in up to six columns
// of 18 in the upper area, pausing when the screen is full.
void display_files(Program& program);

}  // namespace dirutil
