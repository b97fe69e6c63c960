#include "transfer/save_screen.h"

#include <string>

#include "shell/console_io.h"
#include "shell/program.h"
#include "shell/prompts.h"
#include "shell/regions.h"
#include "shell/reports.h"
#include "transfer/save_flow.h"
#include "transfer/transfer_screen.h"

namespace transfer {

namespace {

// Shows what the save reports, with the pause. True when the screen goes on.
bool show_result(Program& program, const SaveResult& saved) {
    switch (saved.status) {
        case SaveStatus::kSaved: return true;
        case SaveStatus::kFailed:
            shell::report_and_pause(program, saved.message);
            return true;
        case SaveStatus::kCannotCreate:
            // "Error! " stands on the line of the pause.
            shell::write(program, saved.message);
            shell::hit_return_pause(program);
            return false;
        case SaveStatus::kNotRegularFile:
        case SaveStatus::kOldFileUnreadable:
            shell::report_and_pause(program, saved.message);
            return false;
        case SaveStatus::kAbandoned: return false;
    }
    return false;
}

}  // namespace

void save(Program& program) {
    for (;;) {
        uint16_t code = choose_option(program, Verb::kSave);
        if (code == 0) return;
        std::string& fo = program.settings.fo;
        if (fo.empty()) shell::file_name_prompt(program, false, "output ", fo);
        if (fo.empty()) return;
        if (!show_result(program, save_font(program, code))) return;
    }
}

}  // namespace transfer
