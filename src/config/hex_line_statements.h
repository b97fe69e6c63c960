#pragma once
// GL and GR: one line of hexadecimal digits, up to its line feed, into the current
// character's bitmap, the way .hex and BDF keep their rows. GR reads only a line that
// looks like a row of dots (a digit, then a digit or the line end) and leaves any
// other line unread, so that a BDF bitmap that ends early gives its line back.
#include <cstdint>

#include "config/data_statements.h"

struct Program;

namespace config {

// True for the format letters of G that this file reads: L (a line) and R (a row).
constexpr bool is_hex_line_format(uint8_t c) { return c == 'L' || c == 'R'; }

// GL or GR, whose letter G is at the current position, in a reading run.
void read_hex_line_statement(Program& program);
// GL (GR when rows_only) with the offset and length of `form` evaluated.
void read_hex_line(Program& program, bool rows_only, const CharacterDataForm& form);

// Rows 0, 1, ... of `bytes_per_row` bytes each into the current bitmap, as
// GR:r*bytes_per_row,bytes_per_row reads row r, up to `rows` of them: the first line
// that is no row, or a row beyond the bitmap, ends them (%R).
void read_hex_rows(Program& program, uint32_t rows, int32_t bytes_per_row);

}  // namespace config
