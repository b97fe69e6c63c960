#pragma once
// The numeric and string variable tables of the configuration language and the
// mirroring between the predefined variables and the program's parameters.
struct Program;

namespace config {

void clear_variables(Program& program);
void parameters_to_variables(Program& program);
void variables_to_parameters(Program& program);

}  // namespace config
