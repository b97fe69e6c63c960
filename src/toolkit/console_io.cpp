#include "toolkit/console_io.h"

#include "state/program.h"

namespace toolkit {

namespace {

// Without a screen to read back, the reports keep the line as it was written.
bool batch(const Program& program) {
    return program.shell.reports.mode == shell::ReportMode::kBatch;
}

void forget_line(Program& program) {
    if (batch(program)) program.shell.reports.line_so_far.clear();
}

}  // namespace

void write(Program& program, std::string_view text) {
    platform::write_text(program.pc.console, text);
    if (batch(program)) program.shell.reports.line_so_far.append(text);
}

void write_line(Program& program, std::string_view text) {
    platform::write_text(program.pc.console, text);
    platform::write_line_end(program.pc.console);
    forget_line(program);
}

void line_end(Program& program) {
    platform::write_line_end(program.pc.console);
    forget_line(program);
}

void clear_region(Program& program) {
    platform::clear_window(program.pc.console);
    forget_line(program);
}

}  // namespace toolkit
