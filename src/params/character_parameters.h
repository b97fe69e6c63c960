#pragma once
// Commands that change the current character's parameters (CC CW CH DF PW YD OR XD
// TO LO) and the relative sizes (AW AH BW BH).
#include <cstdint>

#include "params/editing.h"

struct Program;

namespace params {

// Runs the command of a parameter code; false when the code is not one of these.
bool character_parameter_command(Program& program, uint16_t code, CommandResult& result);

}  // namespace params
