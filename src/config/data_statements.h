#pragma once
// The data statements: U, S, W, I (binary numbers), H, D, B (numbers as text), Q (a
// text), Y (a literal text) and G (character data). Reading runs read from the input
// channel into variables and characters; writing and printing runs write through the
// output sink.
#include <cstdint>

#include "config/encodings.h"
#include "config/run.h"

struct Program;

namespace config {

struct ConfigState;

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

// The parts of a G statement: format, swap, offset and length.
struct CharacterDataForm {
    DataFormat format = DataFormat::kRaw;
    bool swap = false;
    int32_t offset = 0;
    bool has_length = false;
    int32_t length = 0;
};
// The format and swap that the letters after the G at `letter` give (GH, GHS, GS,
// ...); offset 0 and no length, as the expressions after the ":" set them.
CharacterDataForm character_data_letters(const ConfigState& config, uint16_t letter);
// The offset and length after the G statement's ":" (when it has one): the current
// position moves past them.
void take_offset_and_length(Program& program, CharacterDataForm& form);
// G in a reading run (not GL or GR), its form evaluated: creates the character CC
// from the variables and fills it.
void read_character(Program& program, const CharacterDataForm& form);
// G in a writing or printing run, its form evaluated: the current character's bytes
// in the format.
void write_character(Program& program, const CharacterDataForm& form);

// Runs the data statement whose letter is at the current position.
void data_statement(Program& program, RunKind kind);

}  // namespace config
