#include "shell/recovery.h"

#include <new>
#include <string>
#include <vector>

#include "history/undo_history.h"
#include "loadsave/recovery_file.h"
#include "platform/front_end.h"
#include "platform/machine.h"
#include "state/program.h"
#include "toolkit/console_io.h"
#include "toolkit/regions.h"
#include "toolkit/reports.h"

namespace shell {

namespace {

// A key answering a yes-or-no question; an extended key is no.
bool answered_yes(Program& program) {
    const uint8_t key = platform::read_key(program.pc);
    if (key == 0) {
        platform::read_key(program.pc);
        return false;
    }
    return key == 'y' || key == 'Y';
}

}  // namespace

void answer_interruption(Program& program, int signal_number) {
    const bool unsaved = history::font_unsaved(program);
    if (unsaved) loadsave::write_recovery_file(program);
    const platform::FrontEnd* front_end = program.pc.front_end;
    if (unsaved && platform::from_interrupt_key(signal_number) && front_end != nullptr &&
        front_end->interrupt_key_asks()) {
        program.pc.keyboard.buffer.push_back(0);
        program.pc.keyboard.buffer.push_back(platform::scan::kF9);
        return;
    }
    throw platform::SessionEnd{128 + signal_number, signal_number};
}

void offer_recovery(Program& program) {
    for (const std::string& name : loadsave::recovery_files_here(program)) {
        loadsave::RecoveryInfo info;
        if (!loadsave::read_recovery_info(program, name, info)) continue;
        toolkit::draw_menu_frame(program, toolkit::FrameForm::kFull);
        toolkit::select_region(program, toolkit::kInsideFullFrame);
        toolkit::clear_region(program);
        toolkit::write_line(program, " " + name + " holds " + std::to_string(info.characters) +
                                         " characters with edits to " + info.fo);
        toolkit::write_line(program, " that were not saved.");
        toolkit::write(program, " Restore them? (y/n): ");
        if (!answered_yes(program)) continue;
        bool restored = false;
        try {
            restored = loadsave::restore_recovery_file(program, name);
        } catch (const std::bad_alloc&) {
            restored = false;  // memory beyond the heap's budget: the font stays
        }
        if (restored) return;
        toolkit::clear_region(program);
        toolkit::report_and_pause(program, " " + name + " could not be restored.");
    }
}

}  // namespace shell
