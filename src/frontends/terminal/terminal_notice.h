#pragma once
// The terminal's notices (too small, graphics elsewhere) laid out to fit whatever
// size the terminal has: a pure computation, tested from a table.
#include <string>
#include <vector>

namespace frontends::terminal {

// The text broken at blanks into lines of at most `columns` characters (a word
// longer than that is cut), at most `rows` lines; nothing when either is below 1.
std::vector<std::string> notice_lines(const std::string& text, int columns, int rows);

}  // namespace frontends::terminal
