#include "platform/console.h"

namespace platform {

namespace {

constexpr uint8_t kCr = 13, kLf = 10, kBs = 8, kBel = 7;

Cell& cell(Console& console, int x, int y) {  // window-relative, 1-based
    return console.cells[console.window.y1 + y - 2][console.window.x1 + x - 2];
}

void mark_row(Console& console, int y) {  // window-relative
    console.dirty_rows[console.window.y1 + y - 2] = true;
}

void fill_row(Console& console, int y, uint8_t attr) {
    for (int x = 1; x <= window_width(console); ++x) cell(console, x, y) = Cell{' ', attr};
    mark_row(console, y);
}

// Moves the window's rows up by one and blanks its bottom row.
void scroll_up(Console& console) {
    const int w = window_width(console);
    const int h = window_height(console);
    for (int y = 1; y < h; ++y) {
        for (int x = 1; x <= w; ++x) cell(console, x, y) = cell(console, x, y + 1);
        mark_row(console, y);
    }
    fill_row(console, h, text_attribute(console));
}

// Moves the cursor down a row, scrolling when it is on the bottom row.
void line_feed(Console& console) {
    if (console.cursor_y < window_height(console)) {
        ++console.cursor_y;
    } else {
        scroll_up(console);
    }
}

void draw(Console& console, uint8_t ch) {
    cell(console, console.cursor_x, console.cursor_y) = Cell{ch, text_attribute(console)};
    mark_row(console, console.cursor_y);
    // Writing into the last column wraps at once, so a full row leaves the cursor at
    // the start of the next one (scrolling at the bottom).
    if (console.cursor_x < window_width(console)) {
        ++console.cursor_x;
    } else {
        console.cursor_x = 1;
        line_feed(console);
    }
}

}  // namespace

int window_width(const Console& console) { return console.window.x2 - console.window.x1 + 1; }
int window_height(const Console& console) { return console.window.y2 - console.window.y1 + 1; }

uint8_t text_attribute(const Console& console) {
    return static_cast<uint8_t>((console.background & 0x07) << 4 | (console.foreground & 0x0F));
}

void set_text_mode(Console& console, uint16_t mode) {
    console.mode = mode == kGraphicsMode ? kColourTextMode : mode;
    console.mode_dirty = true;
    console.window = Window{};
    console.foreground = 7;
    console.background = 0;
    clear_window(console);
}

void enter_graphics_mode(Console& console) {
    console.mode = kGraphicsMode;
    console.mode_dirty = true;
}

bool in_graphics_mode(const Console& console) { return console.mode == kGraphicsMode; }

void set_window(Console& console, int x1, int y1, int x2, int y2) {
    if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x1 > x2 || y1 > y2) return;
    console.window = Window{x1, y1, x2, y2};
    console.cursor_x = 1;
    console.cursor_y = 1;
}

void clear_window(Console& console) {
    const uint8_t attr = text_attribute(console);
    for (int y = 1; y <= window_height(console); ++y) fill_row(console, y, attr);
    console.cursor_x = 1;
    console.cursor_y = 1;
}

void go_to(Console& console, int x, int y) {
    if (x < 1 || y < 1 || x > window_width(console) || y > window_height(console)) return;
    console.cursor_x = x;
    console.cursor_y = y;
}

int cursor_x(const Console& console) { return console.cursor_x; }
int cursor_y(const Console& console) { return console.cursor_y; }

void set_text_colour(Console& console, uint8_t foreground) {
    console.foreground = foreground & 0x0F;
}

void set_text_background(Console& console, uint8_t background) {
    console.background = background & 0x07;
}

void write_char(Console& console, uint8_t ch) {
    switch (ch) {
        case kCr: console.cursor_x = 1; break;
        case kLf: line_feed(console); break;
        case kBs:
            if (console.cursor_x > 1) --console.cursor_x;
            break;
        case kBel: break;
        default: draw(console, ch); break;
    }
}

void write_text(Console& console, std::string_view text) {
    for (char c : text) write_char(console, static_cast<uint8_t>(c));
}

void write_line_end(Console& console) {
    write_char(console, kCr);
    write_char(console, kLf);
}

void write_char_at_cursor(Console& console, uint8_t ch) {
    cell(console, console.cursor_x, console.cursor_y) = Cell{ch, text_attribute(console)};
    mark_row(console, console.cursor_y);
}

void rub_out(Console& console) {
    if (console.cursor_x > 1) {
        --console.cursor_x;
    } else if (console.cursor_y > 1) {
        --console.cursor_y;
        console.cursor_x = window_width(console);
    } else {
        return;
    }
    write_char_at_cursor(console, ' ');
}

void set_border_colour(Console& console, uint8_t colour) {
    console.border = colour & 0x0F;
    console.border_dirty = true;
}

std::array<uint8_t, kColumns> row_bytes(const Console& console, int row) {
    std::array<uint8_t, kColumns> bytes;
    bytes.fill(' ');
    if (row < 1 || row > kRows) return bytes;
    for (int x = 0; x < kColumns; ++x) bytes[x] = console.cells[row - 1][x].ch;
    return bytes;
}

std::string row_text(const Console& console, int row) {
    const auto bytes = row_bytes(console, row);
    return std::string(bytes.begin(), bytes.end());
}

void set_title(Console& console, std::string_view title) {
    if (console.title == title) return;
    console.title = std::string(title);
    console.title_dirty = true;
}

}  // namespace platform
