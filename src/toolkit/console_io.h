#pragma once
// Short ways for screens to write to the console in the current region.
#include <string>
#include <string_view>

struct Program;

namespace toolkit {

void write(Program& program, std::string_view text);       // no line end
void write_line(Program& program, std::string_view text);  // text and CR LF
void line_end(Program& program);
void clear_region(Program& program);  // the current window

// A file name cut to `width` characters: when longer, "..." and its end, so that
// the file's own name stays in sight.
std::string fitted_name(std::string_view name, size_t width);
// label and a file name on one line of the current window: the name is cut so
// that the line never wraps into the next.
void write_name_line(Program& program, std::string_view label, std::string_view name);

}  // namespace toolkit
