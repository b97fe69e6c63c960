#pragma once
// Commands that change the font parameters (FW FH BL OO FI FO CF) and the program's
// configuration parameters (HD YS AA MS MF GA QP Q0-Q6).
#include <cstdint>
#include <optional>
#include <string_view>

struct Program;

namespace params {

// Runs the command of a parameter code; false when the code is not one of these.
bool program_parameter_command(Program& program, uint16_t code);

// The adaptor number for one of the accepted spellings ("ega", "EGAMono", "NONE" -2,
// ...), or nothing.
std::optional<int16_t> adaptor_from_spelling(std::string_view text);

}  // namespace params
