#pragma once
// The data statements: U, S, W, I (binary numbers), H, D, B (numbers as text), Q (a
// text), Y (a literal text) and G (character data). Reading runs read from the input
// channel into variables and characters; writing and printing runs write through the
// output sink.
#include <cstdint>

#include "config/run.h"

struct Program;

namespace config {

// True for the letters this file runs.
constexpr bool is_data_letter(uint8_t c) {
    return c == 'U' || c == 'S' || c == 'W' || c == 'I' || c == 'H' || c == 'D' || c == 'B' ||
           c == 'Q' || c == 'Y' || c == 'G';
}

// Runs the data statement whose letter is at the current position.
void data_statement(Program& program, RunKind kind);

}  // namespace config
