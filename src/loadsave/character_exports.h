#pragma once
// Writing the current character to the output: a matrix of 1's and 0's, a matrix of
// X's and spaces, or hexadecimal byte pairs in lines of at most 80 columns.
struct Program;

namespace loadsave {

enum class ExportKind { kOnesAndZeros, kCrossesAndSpaces };

void export_matrix(Program& program, ExportKind kind);
void export_hexadecimal(Program& program);

}  // namespace loadsave
