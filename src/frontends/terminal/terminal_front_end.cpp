#include "frontends/terminal/terminal_front_end.h"

#include <curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "frontends/common/cp437.h"
#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminal_notice.h"
#include "frontends/terminal/terminal_restore.h"
#include "platform/machine.h"

namespace frontends::terminal {
namespace {

// Wide-character output needs a UTF-8 character type; where the environment names
// none, the C library's own UTF-8 locale serves. Only LC_CTYPE changes, so number
// formatting stays as the program expects.
void use_utf8_locale() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

attr_t look_attributes(const CellLook& look) {
    attr_t attributes = A_NORMAL;
    if (look.bold) attributes |= A_BOLD;
    if (look.reverse) attributes |= A_REVERSE;
    if (look.underline) attributes |= A_UNDERLINE;
    if (look.invisible) attributes |= A_INVIS;
    return attributes;
}

void put_text(int row, const std::string& text) {
    std::wstring wide;
    size_t pos = 0;
    while (pos < text.size()) {
        if (auto cp = decode_utf8(text, pos)) wide += static_cast<wchar_t>(*cp);
    }
    mvaddnwstr(row, 0, wide.c_str(), std::min(static_cast<int>(wide.size()), COLS));
}

// Terminals of the xterm family (tmux and screen pass it on) take a window title in
// an operating system command; others would show its bytes, so they get none.
bool takes_a_title(const char* term) {
    if (term == nullptr) return false;
    for (const char* family : {"xterm", "screen", "tmux", "rxvt", "alacritty", "foot", "kitty"})
        if (std::strncmp(term, family, std::strlen(family)) == 0) return true;
    return false;
}

void set_terminal_title(const std::string& cp437_title) {
    if (!takes_a_title(std::getenv("TERM"))) return;
    std::string text;
    for (const char c : cp437_to_utf8(std::span<const uint8_t>(
             reinterpret_cast<const uint8_t*>(cp437_title.data()), cp437_title.size())))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;  // no control bytes
    std::fprintf(stdout, "\033]2;%s\007", text.c_str());
    std::fflush(stdout);
}

// A notice from the top left, broken to fit the terminal.
void put_notice(const std::string& text) {
    const std::vector<std::string> lines = notice_lines(text, COLS, LINES);
    for (size_t row = 0; row < lines.size(); ++row) put_text(static_cast<int>(row), lines[row]);
    move(0, 0);
}

bool cells_shown(const platform::Machine& pc) {
    return pc.console.mode == platform::kGraphicsMode && pc.graphics.open && pc.graphics.cells;
}

// Presses and releases of both buttons, and motion while one is held (xterm's
// button-event tracking, mode 1002, asked for beside what curses asks for).
void start_mouse() {
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON3_PRESSED | BUTTON3_RELEASED |
                  REPORT_MOUSE_POSITION,
              nullptr);
    mouseinterval(0);
    std::fputs("\033[?1002h", stdout);
    std::fflush(stdout);
}

void stop_mouse() {
    std::fputs("\033[?1002l", stdout);
    std::fflush(stdout);
    mousemask(0, nullptr);
}

// More than curses queues at once; a bound, so that the loop cannot run away.
constexpr size_t kMouseEventsAtOnce = 64;

uint8_t held_after(uint8_t held, mmask_t state) {
    if (state & BUTTON1_PRESSED) held |= 1;
    if (state & BUTTON3_PRESSED) held |= 2;
    if (state & BUTTON1_RELEASED) held &= static_cast<uint8_t>(~1);
    if (state & BUTTON3_RELEASED) held &= static_cast<uint8_t>(~2);
    return held;
}

// Ctrl+Z is the program's undo key, so the terminal must not turn it into a
// suspend. Interrupt (Ctrl+C) and quit keep their signals. The terminal's own
// settings, which endwin and the signal handlers bring back, keep the suspend key.
void give_the_suspend_key_to_the_program() {
    termios settings{};
    if (tcgetattr(STDIN_FILENO, &settings) != 0) return;
    settings.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (tcsetattr(STDIN_FILENO, TCSANOW, &settings) == 0) def_prog_mode();
}

}  // namespace

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::open(KeyScript& script, int64_t timeout_ms,
                                                         std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "the terminal front end needs a terminal on standard input and output";
        return nullptr;
    }
    use_utf8_locale();
    set_escdelay(kEscDelayMs);
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        const char* term = std::getenv("TERM");
        error = std::string("cannot drive the terminal (TERM=") + (term ? term : "") + ")";
        return nullptr;
    }
    return std::unique_ptr<TerminalFrontEnd>(new TerminalFrontEnd(script, timeout_ms, screen));
}

TerminalFrontEnd::TerminalFrontEnd(KeyScript& script, int64_t timeout_ms, SCREEN* screen)
    : script_(script), deadline_(timeout_ms), screen_(screen) {
    set_term(screen_);
    install_terminal_restore();
    cbreak();
    give_the_suspend_key_to_the_program();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    curs_set(1);
    start_colours();
    start_mouse();
}

void TerminalFrontEnd::start_colours() {
    if (!has_colors() || start_color() == ERR) {
        depth_ = ColourDepth::kNone;
        return;
    }
    depth_ = colour_depth(true, COLORS, COLOR_PAIRS);
    for (int pair = 1; pair <= pairs_used(depth_); ++pair) {
        const PairColours colours = pair_colours(static_cast<short>(pair), depth_);
        init_pair(static_cast<short>(pair), colours.foreground, colours.background);
    }
}

TerminalFrontEnd::~TerminalFrontEnd() {
    stop_mouse();
    endwin();
    terminal_restored();
    delscreen(screen_);
}

bool TerminalFrontEnd::too_small() const {
    return COLS < platform::kColumns || LINES < platform::kRows;
}

void TerminalFrontEnd::present(platform::Machine& pc) {
    platform::Console& console = pc.console;
    if (console.title_dirty) {
        console.title_dirty = false;
        set_terminal_title(console.title);
    }
    platform::offer_text_screen_size(pc.graphics, COLS, LINES);
    if (too_small()) {
        draw_small_notice();
    } else if (cells_shown(pc)) {
        if (redraw_all_ || console.mode_dirty || showing_notice_ || pc.graphics.dirty)
            draw_cells(pc.graphics);
        showing_notice_ = false;
    } else if (console.mode == platform::kGraphicsMode) {
        if (redraw_all_ || console.mode_dirty || !showing_notice_) draw_graphics_notice();
    } else {
        const bool all = redraw_all_ || console.mode_dirty || showing_notice_;
        if (all) erase();
        for (int row = 1; row <= platform::kRows; ++row) {
            if (all || console.dirty_rows[row - 1]) draw_row(console, row);
        }
        showing_notice_ = false;
        place_cursor(console);
    }
    redraw_all_ = false;
    console.mode_dirty = false;
    console.border_dirty = false;
    console.dirty_rows.fill(false);
    refresh();
}

void TerminalFrontEnd::draw_row(const platform::Console& console, int row) {
    const auto& cells = console.cells[row - 1];
    const bool monochrome = console.mode == platform::kMonoTextMode;
    for (int column = 0; column < platform::kColumns; ++column) {
        const platform::Cell& cell = cells[column];
        const CellLook look = cell_look(cell.attr, monochrome, depth_);
        wchar_t text[2] = {static_cast<wchar_t>(cp437_display(cell.ch)), L'\0'};
        cchar_t shown;
        setcchar(&shown, text, look_attributes(look), look.pair, nullptr);
        // The last cell of the screen may report an error (the cursor cannot move
        // past it); it is drawn all the same.
        mvadd_wch(row - 1, column, &shown);
    }
}

void TerminalFrontEnd::draw_cells(platform::Graphics& graphics) {
    const int columns = std::min(graphics.width, COLS), rows = std::min(graphics.height, LINES);
    if (columns < COLS || rows < LINES) erase();  // the size is being followed
    const auto background = static_cast<uint8_t>((graphics.palette[0] & 7) << 4);
    const size_t stride = static_cast<size_t>(graphics.width);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(x);
            const uint8_t attribute =
                background | platform::shown_colour(graphics, graphics.pixels[at]);
            const CellLook look = cell_look(attribute, false, depth_);
            wchar_t text[2] = {static_cast<wchar_t>(cell_display(graphics.glyphs[at])), L'\0'};
            cchar_t shown;
            setcchar(&shown, text, look_attributes(look), look.pair, nullptr);
            mvadd_wch(y, x, &shown);
        }
    }
    if (graphics.cursor_cell_x >= 0 && graphics.cursor_cell_x < columns &&
        graphics.cursor_cell_y >= 0 && graphics.cursor_cell_y < rows)
        move(graphics.cursor_cell_y, graphics.cursor_cell_x);
    graphics.dirty = false;
}

void TerminalFrontEnd::draw_small_notice() {
    erase();
    const std::string notice = "Quillon needs a terminal of at least 80 x 25; this one is " +
                               std::to_string(COLS) + " x " + std::to_string(LINES) + ".";
    put_notice(notice);
    showing_notice_ = true;
}

void TerminalFrontEnd::draw_graphics_notice() {
    erase();
    put_notice("Graphics is shown only in the window front end (quillon --frontend sdl).");
    showing_notice_ = true;
}

void TerminalFrontEnd::place_cursor(const platform::Console& console) {
    const int x = std::clamp(console.window.x1 + console.cursor_x - 2, 0, platform::kColumns - 1);
    const int y = std::clamp(console.window.y1 + console.cursor_y - 2, 0, platform::kRows - 1);
    move(y, x);
}

void TerminalFrontEnd::check_deadline() const {
    if (deadline_.passed()) throw platform::SessionEnd{kTimedOutStatus};
}

void TerminalFrontEnd::poll(platform::Machine& pc) {
    check_deadline();
    // The script's keys come first: a person's keys wait in the terminal till then.
    if (!script_.exhausted()) return;
    take_keys(pc, 0);
}

void TerminalFrontEnd::wait(platform::Machine& pc, int milliseconds) {
    check_deadline();
    if (!script_.exhausted() && script_.deliver_next(pc)) return;
    take_keys(pc, clamp_wait(milliseconds, deadline_));
    check_deadline();
}

bool TerminalFrontEnd::take_keys(platform::Machine& pc, int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    const auto left_ms = [&end] {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        return static_cast<int>(std::max<int64_t>(0, left.count()));
    };
    bool moved = false;
    for (;;) {
        // Once a key is in, only what has already arrived with it is taken.
        const int wait_ms = moved ? 0 : milliseconds < 0 ? -1 : left_ms();
        timeout(wait_ms);
        wint_t code = 0;
        const int status = get_wch(&code);
        if (status == ERR) return moved;
        const TerminalKey key = translate_terminal_key(status, static_cast<uint32_t>(code));
        if (key != TerminalKey{TerminalKey::Kind::kPlain, platform::kEsc}) {
            moved = deliver(pc, key) || moved;
            continue;
        }
        // An Esc: the key that arrived with it may make it Alt+Backspace.
        timeout(0);
        wint_t next_code = 0;
        const int next_status = get_wch(&next_code);
        const TerminalKey next =
            translate_terminal_key(next_status, static_cast<uint32_t>(next_code));
        if (const auto pair = alt_backspace_pair(key, next)) {
            moved = deliver(pc, *pair) || moved;
            continue;
        }
        moved = deliver(pc, key) || moved;
        if (next_status != ERR) moved = deliver(pc, next) || moved;
    }
}

bool TerminalFrontEnd::deliver(platform::Machine& pc, const TerminalKey& key) {
    switch (key.kind) {
        case TerminalKey::Kind::kResize:
            redraw_all_ = true;
            present(pc);
            return false;
        case TerminalKey::Kind::kPlain:
            // Keys typed while the screen cannot be seen are not taken.
            if (too_small()) return false;
            platform::push_key(pc.keyboard, key.code);
            return true;
        case TerminalKey::Kind::kExtended:
            if (too_small()) return false;
            platform::push_extended_key(pc.keyboard, key.code);
            return true;
        case TerminalKey::Kind::kMouse: return take_mouse_report(pc);
        case TerminalKey::Kind::kNone: return false;
    }
    return false;
}

bool TerminalFrontEnd::take_mouse_report(platform::Machine& pc) {
    // Reports that arrive together (a quick click's press and release) come with one
    // KEY_MOUSE, and getmouse hands them out newest first: take them all, then use
    // them oldest first.
    std::vector<MEVENT> events;
    for (MEVENT event{}; events.size() < kMouseEventsAtOnce && getmouse(&event) == OK;)
        events.push_back(event);
    bool delivered = false;
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        mouse_held_ = held_after(mouse_held_, event->bstate);
        // Reports reach the program only while it shows the design screen in cells,
        // whose cells are the terminal's from the top left.
        if (!cells_shown(pc) || too_small()) continue;
        const bool selecting = (event->bstate & (BUTTON_SHIFT | BUTTON_CTRL)) != 0;
        platform::mouse_point(pc.mouse, event->x, event->y, mouse_held_, selecting);
        delivered = true;
    }
    return delivered;
}

}  // namespace frontends::terminal
