#include "toolkit/console_io.h"

#include "state/program.h"

namespace toolkit {

void write(Program& program, std::string_view text) {
    platform::write_text(program.pc.console, text);
}

void write_line(Program& program, std::string_view text) {
    platform::write_text(program.pc.console, text);
    platform::write_line_end(program.pc.console);
}

void line_end(Program& program) { platform::write_line_end(program.pc.console); }

void clear_region(Program& program) { platform::clear_window(program.pc.console); }

}  // namespace toolkit
