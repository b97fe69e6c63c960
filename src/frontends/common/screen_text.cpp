#include "frontends/common/screen_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frontends/common/cp437.h"

namespace frontends {

std::string screen_row_text(const platform::Console& console, int row) {
    std::string out;
    if (row < 1 || row > platform::kRows) return out;
    for (const platform::Cell& cell : console.cells[row - 1]) {
        append_utf8(out, cp437_display(cell.ch));
    }
    return out;
}

std::string screen_text(const platform::Console& console) {
    std::string out;
    for (int row = 1; row <= platform::kRows; ++row) {
        out += screen_row_text(console, row);
        out += '\n';
    }
    return out;
}

bool write_screen_text(const platform::Console& console, const std::string& path,
                       std::string& error) {
    const std::string text = screen_text(console);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const int saved_errno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(written ? errno : saved_errno);
        return false;
    }
    return true;
}

}  // namespace frontends
