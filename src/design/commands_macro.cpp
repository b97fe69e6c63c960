#include "design/commands_macro.h"

#include <string>

#include "charstore/dot_layout.h"
#include "design/command_loop.h"
#include "design/commands_cursor.h"
#include "shell/program.h"

namespace design {

namespace {

// In a range of characters of different sizes the cursor may lie beyond this one.
void apply_mode_to_dot(Program& program) {
    const CommandState& s = program.design.commands;
    if (s.mode == Mode::kNeutral) return;
    const int32_t x = cursor_character_column(program), y = cursor_character_row(program);
    const charstore::WorkingSet& ws = program.chars.ws;
    if (x < 0 || y < 0 || x >= ws.cw || y >= ws.ch) return;
    charstore::write_dot(program.chars, static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                         s.mode == Mode::kWrite ? 1 : 0);
}

}  // namespace

SavedWindow open_macro_window(Program& program) {
    DesignState& d = program.design;
    const SavedWindow saved{d.origin_column, d.origin_row, d.visible_columns, d.visible_rows};
    d.origin_column = d.origin_row = 0;
    d.visible_columns = program.chars.ws.cw;
    d.visible_rows = program.chars.ws.ch;
    return saved;
}

void restore_window(Program& program, const SavedWindow& saved) {
    DesignState& d = program.design;
    d.origin_column = saved.origin_column;
    d.origin_row = saved.origin_row;
    d.visible_columns = saved.visible_columns;
    d.visible_rows = saved.visible_rows;
}

void replay_macro(Program& program, std::string_view macro) {
    std::string& queue = program.shell.key_queue;
    queue.assign(macro.rbegin(), macro.rend());  // last-first: back() is the next key
    CommandState& s = program.design.commands;
    while (!queue.empty()) {
        command_step(program);
        apply_mode_to_dot(program);
        if (s.one_shot) {
            s.one_shot = false;
            s.mode = Mode::kNeutral;
        }
    }
}

}  // namespace design
