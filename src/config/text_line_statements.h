#pragma once
// The "%" statements: the jobs of a text font file that take a line at a time (BDF
// and its kin), each in one statement instead of a loop of character tests:
//   %W:name,"word",...     load: which of the words the input begins with (1 for the
//                          first, 0 for none, -1 at the end of the file), passed
//   %D:name,n1,...         load: up to as many signed decimal numbers as names
//                          follow, into them (0 for those the line lacks), their
//                          count into name, and the rest of the line passed over;
//                          save: %D:"text",expr,... writes a line of the text and
//                          the numbers, a blank before each
//   %N                     as %D, but the input stays where the numbers end, and
//                          a save writes no line feed
//   %L                     load: the rest of the line passed over
//   %R:rows,bytes          load: up to `rows` lines of hexadecimal digits, each the
//                          next `bytes` bytes of the current character's bitmap, as
//                          GR reads one; save: writes them, a line each
// A "?" in a word of %W stands for any one character.
#include "config/run.h"

struct Program;

namespace config {

// Runs the "%" statement at the current position.
void text_line_statement(Program& program, RunKind kind);

}  // namespace config
