#include "design/commands_view.h"

#include <algorithm>

#include "charstore/character_table.h"
#include "design/commands_line.h"
#include "design/grid_drawing.h"
#include "design/sizing.h"
#include "design/status_lines.h"
#include "toolkit/number_text.h"
#include "state/program.h"

namespace design {

namespace {

// The new origin on one axis, held so that the window stays inside the character.
uint16_t scrolled_origin(uint16_t origin, uint16_t visible, uint16_t size, int64_t delta) {
    const int64_t highest = std::max<int64_t>(int64_t{size} - visible, 0);
    return static_cast<uint16_t>(std::clamp<int64_t>(int64_t{origin} + delta, 0, highest));
}

}  // namespace

void scroll_window(Program& program, ScrollDirection direction) {
    DesignState& d = program.design;
    const charstore::WorkingSet& ws = program.chars.ws;
    const int64_t times = program.design.commands.count != 0 ? count_value(program) : 1;
    const int64_t across = int64_t{(d.visible_columns - 1) / 2} * times;
    const int64_t down = int64_t{(d.visible_rows - 1) / 2} * times;
    switch (direction) {
        case ScrollDirection::kLeft:
            d.origin_column = scrolled_origin(d.origin_column, d.visible_columns, ws.cw, -across);
            break;
        case ScrollDirection::kRight:
            d.origin_column = scrolled_origin(d.origin_column, d.visible_columns, ws.cw, across);
            break;
        case ScrollDirection::kUp:
            d.origin_row = scrolled_origin(d.origin_row, d.visible_rows, ws.ch, -down);
            break;
        case ScrollDirection::kDown:
            d.origin_row = scrolled_origin(d.origin_row, d.visible_rows, ws.ch, down);
            break;
    }
    full_redraw(program);
}

void step_code(Program& program, CodeStep step) {
    charstore::store_current(program);
    clear_drawing_area(program);
    unsigned code = program.chars.ws.cc;
    for (int tries = 0; tries < 256; ++tries) {
        code = (code + 256u + static_cast<unsigned>(static_cast<int>(step))) % 256u;
        if (charstore::has_character(program.chars, static_cast<uint8_t>(code))) break;
    }
    charstore::select(program, static_cast<uint8_t>(code));
    show_status_line(program, kCodeLine, "Code: " + toolkit::code_text(program, program.chars.ws.cc),
                     "  ");
    rebuild_drawing_state(program);
    full_redraw(program);
}

}  // namespace design
