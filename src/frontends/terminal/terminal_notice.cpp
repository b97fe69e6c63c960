#include "frontends/terminal/terminal_notice.h"

#include <sstream>

namespace frontends::terminal {

std::vector<std::string> notice_lines(const std::string& text, int columns, int rows) {
    std::vector<std::string> lines;
    if (columns < 1 || rows < 1) return lines;
    const auto width = static_cast<size_t>(columns);
    std::istringstream words(text);
    std::string line;
    for (std::string word; words >> word;) {
        while (word.size() > width) {  // a word wider than the terminal, in pieces
            if (!line.empty()) lines.push_back(line);
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
            line.clear();
        }
        if (word.empty()) continue;
        if (line.empty()) {
            line = word;
        } else if (line.size() + 1 + word.size() <= width) {
            line += " " + word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    if (lines.size() > static_cast<size_t>(rows)) lines.resize(static_cast<size_t>(rows));
    return lines;
}

}  // namespace frontends::terminal
