#pragma once
// Short ways for screens to write to the console in the current region.
#include <string_view>

struct Program;

namespace toolkit {

void write(Program& program, std::string_view text);       // no line end
void write_line(Program& program, std::string_view text);  // text and CR LF
void line_end(Program& program);
void clear_region(Program& program);  // the current window

}  // namespace toolkit
