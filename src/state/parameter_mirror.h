#pragma once
// The predefined variables of the configuration language that mirror the program's
// parameters (CW, CC, FW, GA, ...). The character store refreshes them whenever it
// changes the current character, and a configuration's G statement or a preparation
// copies them back; keeping the mirror with the state lets both sides use it without
// the store depending on the configuration language.
#include <cstddef>
#include <cstdint>

struct Program;

namespace config {

// Slots 1-5 from V1-V5, slots 6-42 from the parameters they mirror.
void parameters_to_variables(Program& program);
// The reverse, keeping the low 8 or 16 bits; selects the screen geometry after HD.
void variables_to_parameters(Program& program);
// The value that AX, AY, XW or YW (index 0 to 3) mirrors for the current character:
// its own, or the default derived from the cell (AX FW, XW AX * 1000 / FH).
int32_t metric_value(const Program& program, size_t index);

}  // namespace config
