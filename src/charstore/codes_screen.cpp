// The codes screen: its command loop and the six commands.
#include <string>

#include "charstore/character_commands.h"
#include "charstore/character_table.h"
#include "charstore/codes_screen.h"
#include "charstore/conversions.h"
#include "design/font_overview.h"
#include "history/undo_history.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "shell/console_io.h"
#include "shell/number_text.h"
#include "shell/program.h"
#include "shell/prompts.h"
#include "shell/regions.h"

namespace charstore {

namespace {

using platform::scan::kF1;
using platform::scan::kF10;
using platform::scan::kF2;
using platform::scan::kF3;

constexpr const char* kRefused = " Value too large or not enough memory.";
constexpr const char* kCannotMerge =
    " Cannot merge. First make DF,CH,CW,(and YD,PW if DF=2 or 3) the same.";

uint8_t upper(uint8_t key) {
    return key >= 'a' && key <= 'z' ? static_cast<uint8_t>(key - 32) : key;
}

void refuse(Program& program) {
    shell::write_line(program, kRefused);
    shell::hit_return_pause(program);
    program.shell.pending_key = kF2;
}

// A blank character with the current character's format at code n, made current.
bool add_blank(Program& program, uint8_t n) {
    if (!prepare(program, ConversionKind::kSameFormat)) return false;
    program.chars.ws.cc = n;
    return create_blank_character(program);
}

void select_command(Program& program, uint8_t n) {
    if (select(program, n) || add_blank(program, n)) {
        program.shell.pending_key = kF3;
    } else {
        refuse(program);
    }
}

void add_command(Program& program, uint8_t n) {
    if (add_blank(program, n)) {
        program.shell.pending_key = kF3;
    } else {
        refuse(program);
    }
}

void delete_command(Program& program, uint8_t n) {
    delete_character(program, n);
    program.shell.pending_key = kF2;
}

void copy_command(Program& program, uint8_t n) {
    if (n == program.chars.ws.cc) {
        program.shell.pending_key = kF3;
        return;
    }
    if (has_character(program.chars, n)) {
        shell::clear_region(program);
        shell::write_line(program, " Data for " + shell::code_text(program, n) + " already exists.");
        shell::write(program, " Enter X to replace it or Esc to abort: ");
        uint8_t key = upper(platform::read_key(program.pc));
        if (key == 0) {
            platform::read_key(program.pc);  // an extended key's second code
        }
        shell::line_end(program);
        if (key != 'X') {
            program.shell.pending_key = kF3;
            return;
        }
    }
    if (copy_current_to(program, n)) {
        program.shell.pending_key = kF3;
    } else {
        refuse(program);  // nothing has changed
    }
}

void merge_command(Program& program, uint8_t n) {
    if (merge_into_current(program.chars, n)) {
        program.shell.pending_key = kF3;
        return;
    }
    shell::write_line(program, kCannotMerge);
    shell::hit_return_pause(program);
    program.shell.pending_key = kF2;
}

// Steps 1 and 2: the list, the short frame with its function-key line, the commands.
void draw_screen(Program& program) {
    show_code_list(program);
    shell::draw_menu_frame(program, shell::FrameForm::kShort);
    shell::write(program,
                 "  F1-Help F3-Design F4-Load F5-Parms F6-Save F8-Printer F9-Quit F10-Directory");
    shell::select_region(program, 'S');
    shell::clear_region(program);
    shell::write_line(program, " Enter one of the following one-letter commands:");
    shell::write_line(program,
                      " S to Select, A to Add, D to Delete, C to Copy, M to Merge, R to Replace,");
    shell::write_line(program, " or Esc to exit to main menu.");
}

// The end of the prompt line " Enter code of character which is to be" for a command.
const char* prompt_tail(uint8_t command) {
    switch (command) {
    case 'S': return " selected, ";
    case 'A': return " added to the font, ";
    case 'D': return " deleted, ";
    case 'M': return " merged into the current character, ";
    case 'R': return " replaced by the current character, ";
    default: return nullptr;
    }
}

// Ctrl+Z and Ctrl+Y, keys the commands leave free: the list shows the result when
// the screen is drawn again; with nothing to do, region S says so until Enter.
void undo_or_redo(Program& program, bool undo) {
    if (undo ? history::undo(program) : history::redo(program)) return;
    shell::clear_region(program);
    shell::write_line(program, undo ? " Nothing to undo." : " Nothing to redo.");
    shell::hit_return_pause(program);
}

void run_code_command(Program& program, uint8_t command, uint8_t n) {
    switch (command) {
    case 'S': select_command(program, n); break;
    case 'A': add_command(program, n); break;
    case 'D': delete_command(program, n); break;
    case 'C': copy_command(program, n); break;
    case 'M': merge_command(program, n); break;
    case 'R': move_current_to_code(program, n); break;
    default: break;
    }
}

}  // namespace

void codes_screen(Program& program) {
    program.shell.pending_key = 0;
    uint8_t command = 0;
    for (;;) {
        draw_screen(program);
        uint8_t key = upper(platform::read_key(program.pc));
        if (key == 0) {
            const uint8_t code = platform::read_key(program.pc);
            if (code >= kF1 && code <= kF10) {
                program.shell.pending_key = code;
                return;
            }
            continue;
        }
        if (key == platform::kEsc) return;
        if (key == platform::kCtrlZ || key == platform::kCtrlY) {
            undo_or_redo(program, key == platform::kCtrlZ);
            continue;
        }
        if (key == 'O') {  // the font overview, a letter the commands leave free
            design::font_overview(program);
            return;
        }
        if (const char* tail = prompt_tail(key)) {
            shell::clear_region(program);
            shell::write_line(program, " Enter code of character which is to be");
            shell::write(program, tail);
        } else if (key == 'C') {
            shell::clear_region(program);
            shell::write_line(program, " Current character will be copied to a new character.");
            shell::write(program, " Enter the new character code, ");
        } else {
            continue;
        }
        command = key;
        break;
    }
    shell::write(program, "or Esc to cancel: ");
    uint16_t value = 0;
    uint8_t how = platform::kEsc;
    shell::character_code_entry(program, value, how);
    if (how != platform::kEnter) return;  // cancelled, invalid or a function key
    // One undo step: the commands touch at most the current code, N, and code 0 (where
    // deleting the last character leaves a blank one).
    const history::CharCode touched[] = {program.chars.ws.cc, value, 0};
    history::begin_step(program, touched);
    run_code_command(program, command, static_cast<uint8_t>(value));
    history::end_step(program);
}

}  // namespace charstore
