#pragma once
// The text console of the emulated PC: 80 x 25 cells of (CP437 byte, attribute),
// a text window, a cursor and text colours. Holds state only; front ends show it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// Video modes the console knows. Text modes 3 and 7 are the PC's; kGraphicsMode
// stands for every graphics mode (the framebuffer then holds the picture).
inline constexpr uint16_t kColourTextMode = 3;
inline constexpr uint16_t kMonoTextMode = 7;
inline constexpr uint16_t kGraphicsMode = 0xFFFF;

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;  // low nibble foreground, bits 4-6 background
    bool operator==(const Cell&) const = default;
};

struct Window {  // 1-based, inclusive, in screen coordinates
    int x1 = 1, y1 = 1, x2 = kColumns, y2 = kRows;
};

struct Console {
    std::array<std::array<Cell, kColumns>, kRows> cells{};
    std::array<bool, kRows> dirty_rows{};  // rows changed since the front end last looked
    uint16_t mode = kColourTextMode;       // current video mode
    Window window;
    int cursor_x = 1, cursor_y = 1;  // 1-based, relative to the window
    uint8_t foreground = 7;          // 0-15
    uint8_t background = 0;          // 0-7
    uint8_t border = 0;              // 0-15
    bool border_dirty = true;
    bool mode_dirty = true;  // mode changed (text <-> graphics) since the front end looked
    // The title the program gives its window (CP437), for front ends that show one;
    // "" until the program sets it.
    std::string title;
    bool title_dirty = false;  // changed since the front end looked
};

// Sets the window title; marks it changed only when it differs.
void set_title(Console& console, std::string_view title);

// Sets a text mode (3, 7 or any other text mode number): clears the screen, resets the
// window to the whole screen and the colours to light grey on black; ends graphics.
// The border colour is kept. Every mode is shown as 80 x 25 cells.
void set_text_mode(Console& console, uint16_t mode);
// Marks graphics as shown; the text buffer is kept as it stands.
void enter_graphics_mode(Console& console);
bool in_graphics_mode(const Console& console);

// Makes (x1, y1)-(x2, y2) the window, cursor at its top left; an impossible rectangle
// is ignored.
void set_window(Console& console, int x1, int y1, int x2, int y2);
void clear_window(Console& console);
// Cursor within the window, 1-based; positions outside the window are ignored.
void go_to(Console& console, int x, int y);
int cursor_x(const Console& console);
int cursor_y(const Console& console);
void set_text_colour(Console& console, uint8_t foreground);      // 0-15
void set_text_background(Console& console, uint8_t background);  // 0-7
// Writes CP437 bytes at the cursor: CR returns to column 1, LF moves down a row,
// BS moves one column left, BEL is ignored; other bytes are drawn. Wraps at the window's
// right edge and scrolls the window at its bottom.
void write_text(Console& console, std::string_view text);
void write_char(Console& console, uint8_t ch);
void write_line_end(Console& console);  // CR LF
// The BIOS service: puts a character at the cursor cell in the current colours
// without moving the cursor or scrolling.
void write_char_at_cursor(Console& console, uint8_t ch);
// Takes back the character just echoed before the cursor: moves the cursor onto it
// (onto the last column of the row above when at column 1) and blanks it there, without
// scrolling. Does nothing at the window's top-left corner.
void rub_out(Console& console);
void set_border_colour(Console& console, uint8_t colour);
// The attribute later output is written with: background << 4 | foreground.
uint8_t text_attribute(const Console& console);
int window_width(const Console& console);
int window_height(const Console& console);

// One screen row as CP437 bytes (80 of them), for tests and front ends.
// Rows are counted from 1 in screen coordinates; a row outside 1-25 gives blanks.
std::array<uint8_t, kColumns> row_bytes(const Console& console, int row);
std::string row_text(const Console& console, int row);  // the same bytes as a string

}  // namespace platform
