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

// The letters of the number statements B D H I S U W.
constexpr bool is_number_letter(uint8_t c) {
    return c == 'U' || c == 'S' || c == 'W' || c == 'I' || c == 'H' || c == 'D' || c == 'B';
}

struct Modifiers;
// What the number statement of `letter` reads from the input channel in a reading run.
int32_t read_number_value(Program& program, uint8_t letter, Modifiers m);
// What one of U S W I H B (not D, whose width is an expression) puts for `value`.
void put_number_value(Program& program, uint8_t letter, Modifiers m, int32_t value);

// Runs the data statement whose letter is at the current position.
void data_statement(Program& program, RunKind kind);

}  // namespace config
