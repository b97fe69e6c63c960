#include "transfer/load_screen.h"

#include <string>

#include "charstore/character_table.h"
#include "config/run.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "shell/console_io.h"
#include "shell/number_text.h"
#include "shell/program.h"
#include "shell/prompts.h"
#include "shell/regions.h"
#include "transfer/channels.h"
#include "transfer/character_imports.h"
#include "transfer/transfer_screen.h"

namespace transfer {

namespace {

constexpr size_t kMaxFileName = 79;


// Finds FI (asking for a name when it is empty) and opens it. False when the user
// gave up or the file could not be opened.
bool open_input_file(Program& program) {
    std::string candidate = program.settings.fi;
    bool not_found = false;
    for (;;) {
        shell::clear_region(program);
        if (candidate.empty()) shell::file_name_prompt(program, not_found, "Font Input ", candidate);
        if (candidate.empty()) return false;
        not_found = true;
        std::string path = platform::environment_variable(program.pc.dos, "PATH");
        candidate = platform::file_search(candidate, path);
        if (candidate.size() > kMaxFileName) candidate.resize(kMaxFileName);
        if (!candidate.empty()) break;
    }
    program.settings.fi = candidate;
    open_input(program, candidate);
    if (program.transfer.input.status != kStatusOk) {
        close_input(program);
        platform::io_result(program.pc.dos);  // not left to be blamed on a later load
        return false;
    }
    return true;
}

void report_character_not_found(Program& program) {
    shell::write_line(program, "Character code " + shell::code_text(program, program.chars.ws.cc) +
                                   " not found in " + program.settings.fi);
    shell::hit_return_pause(program);
}

// Runs the option; false when a reading run was abandoned with Esc.
bool carry_out(Program& program, uint16_t code) {
    using config::RunKind;
    using config::Section;
    uint8_t& pending = program.shell.pending_key;
    config::RunEnd end = config::RunEnd::kEndStatement;
    switch (code) {
        case '1':
            pending = platform::scan::kF2;
            program.transfer.load_mark = true;
            end = config::run_section(program, Section::kI, 'T', RunKind::kReading);
            break;
        case '2':
            pending = platform::scan::kF4;
            end = config::run_section(program, Section::kI, 'I', RunKind::kReading);
            break;
        case '3':
            pending = platform::scan::kF4;
            end = config::run_section(program, Section::kT, 'T', RunKind::kReading);
            break;
        case '4':
            pending = platform::scan::kF3;
            end = config::run_section(program, Section::kS, 'S', RunKind::kReading);
            if (end == config::RunEnd::kNotFound) report_character_not_found(program);
            break;
        case '5': import_matrix(program, MatrixKind::kOnesAndZeros); pending = platform::scan::kF3; break;
        case '6': import_matrix(program, MatrixKind::kCrossesAndSpaces); pending = platform::scan::kF3; break;
        case '7': import_hexadecimal(program); pending = platform::scan::kF3; break;
        default: break;
    }
    return end != config::RunEnd::kAbandoned;
}

// The placeholder character 0 goes unless the font held a character 0; the store is
// never left without a current character.
void drop_placeholder(Program& program) {
    if (!program.transfer.load_mark || !charstore::has_character(program.chars, 0)) return;
    charstore::delete_character(program, 0);
}


}  // namespace

void load(Program& program) {
    for (;;) {
        program.transfer.load_mark = false;
        uint16_t code = choose_option(program, Verb::kLoad);
        if (code == 0) return;
        if (!open_input_file(program)) continue;
        const uint32_t created_before = program.chars.created;
        if (!carry_out(program, code)) {
            close_input(program);
            return;
        }
        // A file refused before its first character leaves the font in memory whole.
        if (code == '1' && program.chars.created != created_before) drop_placeholder(program);
        close_input(program);
        report_pending_error(program);
        return;
    }
}

}  // namespace transfer
