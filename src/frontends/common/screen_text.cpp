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

std::string cells_text(const platform::Graphics& graphics) {
    std::string out;
    for (int y = 0; y < graphics.height; ++y) {
        for (int x = 0; x < graphics.width; ++x)
            append_utf8(out, cell_display(platform::cell_glyph(graphics, x, y)));
        out += '\n';
    }
    return out;
}

std::string screen_text(const platform::Machine& pc) {
    const bool cells_shown =
        pc.console.mode == platform::kGraphicsMode && pc.graphics.open && pc.graphics.cells;
    return cells_shown ? cells_text(pc.graphics) : screen_text(pc.console);
}

namespace {

bool write_text(const std::string& text, const std::string& path, std::string& error) {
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

}  // namespace

bool write_screen_text(const platform::Console& console, const std::string& path,
                       std::string& error) {
    return write_text(screen_text(console), path, error);
}

bool write_screen_text(const platform::Machine& pc, const std::string& path, std::string& error) {
    return write_text(screen_text(pc), path, error);
}

}  // namespace frontends
