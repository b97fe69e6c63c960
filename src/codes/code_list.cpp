// The code list and the move of the current character to another code, which the
// codes screen and the parameter screen share.
#include <string>

#include "charstore/character_table.h"
#include "codes/codes_screen.h"
#include "toolkit/console_io.h"
#include "toolkit/number_text.h"
#include "state/program.h"
#include "state/parameter_mirror.h"
#include "toolkit/regions.h"
#include "toolkit/reports.h"

namespace codes {

namespace {

// Four characters: the code in the display base with a blank each side (hex) or
// right-aligned in three places and a blank (decimal); " -- " for a free code.
std::string code_cell(const Program& program, uint8_t code) {
    if (program.chars.table[code].block_size == 0) return " -- ";
    std::string text = toolkit::code_text(program, code);
    if (program.settings.hd == 1) return " " + text + " ";
    return std::string(3 - text.size(), ' ') + text + " ";
}

}  // namespace

void show_code_list(Program& program) {
    toolkit::select_region(program, toolkit::kUpperArea);
    toolkit::clear_region(program);
    toolkit::select_region(program, toolkit::kCodeListArea);
    toolkit::write(program, " Current code is: " + toolkit::code_text(program, program.chars.ws.cc) +
                              ".  Font codes are " +
                              (program.settings.hd == 1 ? "(hex):" : "(decimal):"));
    toolkit::line_end(program);
    toolkit::line_end(program);
    // Line r holds the codes r, 16 + r, ..., 240 + r: a column per group of sixteen.
    for (int r = 0; r < 16; ++r) {
        std::string line;
        for (int group = 0; group < 16; ++group) {
            line += code_cell(program, static_cast<uint8_t>(group * 16 + r));
        }
        toolkit::write(program, line);
        if (r < 15) toolkit::line_end(program);  // the last line would scroll region F
    }
}

void move_current_character(Program& program, uint8_t n) {
    charstore::CharStore& store = program.chars;
    const uint8_t from = store.ws.cc;
    if (n == from) return;
    charstore::CharacterEntry& target = store.table[n];
    charstore::CharacterEntry& source = store.table[from];
    release_character(store, n);  // what n held
    target.record = std::move(source.record);
    target.block_size = source.block_size;
    source.block_size = 0;
    store.ws.cc = n;
    config::parameters_to_variables(program);
}

void move_current_to_code(Program& program, uint8_t n) {
    if (n == program.chars.ws.cc) return;
    move_current_character(program, n);
    toolkit::report_and_pause(program,
                            " Old data for code " + toolkit::code_text(program, n) + " is replaced.");
}

}  // namespace codes
