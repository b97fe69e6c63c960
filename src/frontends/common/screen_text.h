#pragma once
// The console as text: what --screen writes and what screen tests compare.
#include <string>

#include "platform/console.h"
#include "platform/machine.h"

namespace frontends {

// One row (1-25) as UTF-8: 80 characters, CP437 shown as Unicode, trailing blanks
// kept, no line end. A row outside 1-25 gives "".
std::string screen_row_text(const platform::Console& console, int row);
// All 25 rows, each ended by a line feed.
std::string screen_text(const platform::Console& console);
// The text adaptor's cells as UTF-8 rows, each ended by a line feed: every row and
// column of its screen (80 x 25 unless the front end offered more).
std::string cells_text(const platform::Graphics& graphics);
// What the person sees as text: the cells while the text adaptor shows the design
// screen, else the console's 25 rows.
std::string screen_text(const platform::Machine& pc);
// Writes screen_text to a file (replacing it); false with `error` set when it cannot.
bool write_screen_text(const platform::Console& console, const std::string& path,
                       std::string& error);
bool write_screen_text(const platform::Machine& pc, const std::string& path, std::string& error);

}  // namespace frontends
