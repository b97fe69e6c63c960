#pragma once
// Design macros: a line of design screen keys replayed through the command step on a
// character while the screen is not showing (the parameter screen runs them over one
// code or a range of codes).
#include <cstdint>
#include <string_view>

struct Program;

namespace design {

struct SavedWindow {
    uint16_t origin_column = 0, origin_row = 0;
    uint16_t visible_columns = 0, visible_rows = 0;
};

// Saves the design screen's window and makes the whole current character the window
// (origin 0, 0; CW columns, CH rows): one window serves every code of a replay.
SavedWindow open_macro_window(Program& program);
void restore_window(Program& program, const SavedWindow& saved);

// Puts the macro's keys in the key queue and runs command steps until the queue is
// empty; after each step the dot under the cursor is set in Write mode and cleared in
// Erase mode (without the adjacency rule, and only inside the current character), and
// a one-shot mode returns to Neutral. The caller selects the character before and
// stores it after.
void replay_macro(Program& program, std::string_view macro);

}  // namespace design
