#pragma once
// Texts of numbers and codes, and blank trimming.
#include <cstdint>
#include <string>
#include <string_view>

struct Program;

namespace toolkit {

std::string trim_blanks(std::string_view text);                 // at most 79 characters
std::string code_text(const Program& program, uint16_t value);  // HD's base
std::string hex_byte_text(uint8_t value);                       // "00" to "FF"
std::string hex_word_text(uint16_t value);                      // "0000" to "FFFF"
uint8_t hex_pair_value(char high, char low);

}  // namespace toolkit
