#pragma once
// The terminal front end (ncursesw): the text console drawn as Unicode in the 16
// console colours, keys translated to the PC's codes. A key script is typed first,
// then the person's keys follow. The text adaptor's cells (the design screen) are
// drawn at the terminal's size, and the terminal's mouse reports reach the mouse
// driver model as pointer events at their cell, which the design screen's pen
// follows. Other graphics modes are not drawn here: a one-line notice says so.
#include <cstdint>
#include <memory>
#include <string>

#include "frontends/common/deadline.h"
#include "frontends/common/key_script.h"
#include "frontends/terminal/terminal_colours.h"
#include "frontends/terminal/terminal_keys.h"
#include "platform/front_end.h"

// ncurses' terminal handle, kept opaque so that users of this header need no
// curses header.
struct screen;
typedef struct screen SCREEN;

namespace frontends::terminal {

inline constexpr int kTimedOutStatus = 4;
// How long a lone Esc waits to be told from the start of a key's escape sequence.
inline constexpr int kEscDelayMs = 25;

class TerminalFrontEnd : public platform::FrontEnd {
public:
    // Starts curses mode on standard input and output; none, with `error` set, when
    // they are not a terminal curses can drive. timeout_ms 0: no limit. The script
    // must outlive the front end.
    static std::unique_ptr<TerminalFrontEnd> open(KeyScript& script, int64_t timeout_ms,
                                                  std::string& error);
    TerminalFrontEnd(const TerminalFrontEnd&) = delete;
    TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;
    // Ends curses mode: the terminal is as it was.
    ~TerminalFrontEnd() override;

    void present(platform::Machine& pc) override;
    void poll(platform::Machine& pc) override;
    void wait(platform::Machine& pc, int milliseconds) override;
    bool interrupt_key_asks() const override { return true; }

private:
    TerminalFrontEnd(KeyScript& script, int64_t timeout_ms, SCREEN* screen);
    void start_colours();
    bool too_small() const;
    void draw_row(const platform::Console& console, int row);
    void draw_small_notice();
    void draw_graphics_notice();
    void draw_cells(platform::Graphics& graphics);
    // The reports that have arrived, as pointer events; true when one reached the
    // program.
    bool take_mouse_report(platform::Machine& pc);
    void place_cursor(const platform::Console& console);
    // Reads keys that have arrived (waiting up to `milliseconds` for the first, -1
    // without limit, 0 not at all) and moves them into the machine. True when a key
    // was moved in.
    bool take_keys(platform::Machine& pc, int milliseconds);
    // Hands one translated key to the program; true when it gave the program input.
    bool deliver(platform::Machine& pc, const TerminalKey& key);
    void check_deadline() const;

    KeyScript& script_;
    Deadline deadline_;
    SCREEN* screen_;
    ColourDepth depth_ = ColourDepth::kNone;
    bool redraw_all_ = true;  // after start, a resize, a notice or a mode change
    bool showing_notice_ = false;
    uint8_t mouse_held_ = 0;  // the buttons as the terminal last reported them
};

}  // namespace frontends::terminal
