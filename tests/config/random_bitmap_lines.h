#pragma once
// Lines of a bitmap as a BDF may hold them, odd or broken, for the tests that compare
// a row reader with the loop of statements it replaced: rows of hexadecimal digits
// of any length, now and then a line that is no row, CR LF line ends, and an end that
// is ENDCHAR, a text end without a line feed, or a Ctrl+Z.
#include <iterator>
#include <random>
#include <string>

namespace configtest {

inline std::string random_bitmap_lines(std::mt19937& random, int bytes_per_row, int rows) {
    const std::string digits = "0123456789ABCDEFabcdef";
    const char* const others[] = {"ENDCHAR", "BBX 8 16 0 -2", "STARTCHAR A", "", "0 1", "G0", "A"};
    std::string text;
    const int lines = static_cast<int>(random() % (rows + 3));
    for (int line = 0; line < lines; ++line) {
        if (random() % 8 == 0) {
            text += others[random() % std::size(others)];
        } else {
            const int count = static_cast<int>(random() % (2 * bytes_per_row + 4)) + 1;
            for (int i = 0; i < count; ++i) text += digits[random() % digits.size()];
        }
        if (random() % 4 == 0) text += '\r';
        text += '\n';
    }
    switch (random() % 6) {
        case 0:
            if (!text.empty()) text.pop_back();  // no line end at the end
            break;
        case 1: text += '\x1a'; break;
        default: text += "ENDCHAR\n"; break;
    }
    return text;
}

}  // namespace configtest
