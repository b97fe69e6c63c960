#pragma once
// Reading the current character's dots from the open input: a matrix of 1's and 0's,
// a matrix of X's and spaces, or hexadecimal byte pairs. The format stays; dots the
// file does not give keep their values.
struct Program;

namespace loadsave {

enum class MatrixKind { kOnesAndZeros, kCrossesAndSpaces };

void import_matrix(Program& program, MatrixKind kind);
void import_hexadecimal(Program& program);

}  // namespace loadsave
