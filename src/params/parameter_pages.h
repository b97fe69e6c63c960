#pragma once
// The parameter pages: 1 current character, 2 font, 3 configuration; page 0 is
// page 1 without its operations. Each fills regions A and B of the upper area.
#include <cstdint>

struct Program;

namespace params {

void show_parameter_page(Program& program, int page);

}  // namespace params
