#pragma once
// Entries of the parameter screen: numbers typed on a line or as one key.
#include <cstdint>
#include <optional>
#include <string_view>

struct Program;

namespace params {

// A signed 32-bit number: leading blanks, an optional sign, then decimal digits or
// "$" and hexadecimal digits (up to 8, taken as a 32-bit pattern). Anything else,
// an empty text or a decimal value outside 32 bits gives nothing.
std::optional<int32_t> parse_number(std::string_view text);

// Reads a line of at most 80 characters and parses it.
std::optional<int32_t> line_number_entry(Program& program);
// Reads a line that must give a number from low to high inclusive.
std::optional<int32_t> line_number_entry(Program& program, int64_t low, int64_t high);

// Reads one key (an extended key's scan code is read and dropped). `echo` writes a
// plain key back at the cursor.
enum class Echo { kNo, kYes };
uint8_t key_entry(Program& program, Echo echo);
// The digit typed as one key, when it is one from low to high.
std::optional<int32_t> key_number_entry(Program& program, int low, int high, Echo echo);

}  // namespace params
