#pragma once
// A two-letter code that names a described variable changes that variable.
#include <cstdint>

struct Program;

namespace params {

void variable_command(Program& program, uint16_t code);

}  // namespace params
