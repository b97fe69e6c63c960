#include "transfer/save_screen.h"

#include <array>
#include <string>

#include "config/run.h"
#include "platform/dos.h"
#include "shell/console_io.h"
#include "shell/program.h"
#include "shell/prompts.h"
#include "shell/regions.h"
#include "transfer/backup_name.h"
#include "transfer/channels.h"
#include "transfer/character_exports.h"
#include "transfer/transfer_screen.h"

namespace transfer {

namespace {

bool appends(uint16_t code) { return code == '3' || code == '4'; }

enum class Backup { kNone, kMade, kFailed };

// Keeps an existing FO under its backup name. An old backup that cannot be erased is
// merely in the way; but when FO itself cannot be renamed, creating the new file
// would destroy it, so the save must not go on.
Backup back_up_output(Program& program) {
    platform::Dos& dos = program.pc.dos;
    const std::string& fo = program.settings.fo;
    platform::FindState search;
    platform::DirEntry entry;
    bool exists = platform::find_first(dos, search, fo, platform::attr::kAnyFile, entry);
    platform::io_result(dos);
    if (!exists) return Backup::kNone;
    std::string backup = backup_name(fo);
    if (platform::file_exists(backup)) platform::erase_file(dos, backup);
    bool renamed = platform::rename_file(dos, fo, backup);
    platform::io_result(dos);
    return renamed ? Backup::kMade : Backup::kFailed;
}

void report_output_error(Program& program) {
    shell::write(program, "Error! ");
    shell::hit_return_pause(program);
    platform::io_result(program.pc.dos);  // reported now, not after the next save
}

// Copies the backup to the start of the new output, so that what the run writes
// follows the old font. False when the backup cannot be read.
bool copy_backup_into_output(Program& program) {
    platform::Dos& dos = program.pc.dos;
    platform::DosFile old;
    if (!platform::open_file(dos, old, backup_name(program.settings.fo), platform::OpenMode::kRead)) return false;
    std::array<uint8_t, 16384> chunk{};
    for (;;) {
        size_t got = platform::read_file(dos, old, chunk.data(), chunk.size());
        if (got == 0) break;
        write_output(program, chunk.data(), static_cast<uint16_t>(got));
    }
    platform::close_file(dos, old);
    return true;
}

// Creates FO after keeping the old one; false (with its message) when it cannot.
bool prepare_output(Program& program, bool& backed_up) {
    std::string& fo = program.settings.fo;
    if (fo.empty()) shell::file_name_prompt(program, false, "output ", fo);
    if (fo.empty()) return false;
    Backup backup = back_up_output(program);
    if (backup == Backup::kFailed) {
        report_output_error(program);
        return false;
    }
    backed_up = backup == Backup::kMade;
    create_output(program, fo);
    if (program.transfer.output.status != kStatusOk) {
        close_output(program);
        report_output_error(program);
        return false;
    }
    return true;
}

struct SectionChoice {
    config::Section section;
    char end_letter;
};

SectionChoice section_for(uint16_t code) {
    switch (code) {
        case '1': return {config::Section::kO, 'T'};
        case '2': return {config::Section::kO, 'I'};
        case '3': return {config::Section::kZ, 'T'};
        default: return {config::Section::kC, 'S'};
    }
}

// Runs the option; false when a writing run was abandoned with Esc.
bool carry_out(Program& program, uint16_t code) {
    switch (code) {
        case '5': export_matrix(program, ExportKind::kOnesAndZeros); return true;
        case '6': export_matrix(program, ExportKind::kCrossesAndSpaces); return true;
        case '7': export_hexadecimal(program); return true;
        default: break;
    }
    SectionChoice choice = section_for(code);
    config::RunEnd end = config::run_section(program, choice.section, choice.end_letter, config::RunKind::kWriting);
    return end != config::RunEnd::kAbandoned;
}


}  // namespace

void save(Program& program) {
    for (;;) {
        uint16_t code = choose_option(program, Verb::kSave);
        if (code == 0) return;
        bool backed_up = false;
        if (!prepare_output(program, backed_up)) return;
        if (appends(code) && backed_up && !copy_backup_into_output(program)) {
            close_output(program);
            return;
        }
        if (!carry_out(program, code)) {
            close_output(program);
            return;
        }
        // Closing writes the last bytes; a failure there is reported like any other.
        close_output(program);
        report_pending_error(program);
    }
}

}  // namespace transfer
