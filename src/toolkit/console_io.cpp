#include "toolkit/console_io.h"

#include "state/program.h"
#include "toolkit/reports.h"

namespace toolkit {

namespace {

// Without a screen to read back, batch reports keep the line as it was written. A
// line longer than this keeps its end: a run that writes for ever without a line end
// costs no more memory than a message needs.
constexpr size_t kLineKept = 2048;

void forget_line(Program& program) {
    if (reporting_in_batch(program)) program.shell.reports.line_so_far.clear();
}

}  // namespace

void write(Program& program, std::string_view text) {
    platform::write_text(program.pc.console, text);
    if (!reporting_in_batch(program)) return;
    std::string& line = program.shell.reports.line_so_far;
    line.append(text);
    if (line.size() > kLineKept) line.erase(0, line.size() - kLineKept);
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

std::string fitted_name(std::string_view name, size_t width) {
    if (name.size() <= width) return std::string(name);
    constexpr std::string_view kCut = "...";
    if (width <= kCut.size()) return std::string(name.substr(name.size() - width));
    return std::string(kCut) + std::string(name.substr(name.size() - (width - kCut.size())));
}

void write_name_line(Program& program, std::string_view label, std::string_view name) {
    // The last column stays free: a line that fills it would wrap before its line end.
    const int width = platform::window_width(program.pc.console) - 1;
    const size_t room =
        width > static_cast<int>(label.size()) ? static_cast<size_t>(width) - label.size() : 0;
    write_line(program, std::string(label) + fitted_name(name, room));
}

}  // namespace toolkit
