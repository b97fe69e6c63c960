#pragma once
// The parameter screen (F5 page 1, F7 page 3): shows a page and changes parameters
// by their two-letter codes until Esc or a function key.
struct Program;

namespace params {

void parameter_screen(Program& program, int page);

}  // namespace params
