#pragma once
// Preparing the configuration in force: its name, its opening statements and the
// positions of its sections and labels.
#include <cstdint>

struct Program;

namespace config {

// Clears the variables and mirrors the parameters into them; takes the name of the
// N statement and runs the opening statements; sets the parameters from the
// variables; makes code 0 current (a character 0 that holds dots is kept, an empty one
// is replaced by a blank character of the format now in force); finds the sections
// and labels. A text that does not begin with N gets every section and label at the
// final ".". Always called right after read_configuration_file.
void prepare_configuration(Program& program);

}  // namespace config
