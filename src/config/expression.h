#pragma once
// Expressions of the configuration language: operands and the operators + - * /
// taken strictly from left to right, in 32-bit integers that wrap.
#include <cstdint>

struct Program;

namespace config {

// True for the characters that end an expression: "," "." ":" ";".
constexpr bool ends_expression(uint8_t c) { return c == ',' || c == '.' || c == ':' || c == ';'; }

// Evaluates the expression at the current position and leaves the position on the
// character that ended it. A name found in a table is remembered for its place in
// the text, so later evaluations read the slot without a look-up. An unknown name
// counts 0 and is looked up again next time. Division by zero gives 0.
int32_t evaluate_expression(Program& program);

}  // namespace config
