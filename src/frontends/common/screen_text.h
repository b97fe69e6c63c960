#pragma once
// The console as text: what --screen writes and what screen tests compare.
#include <string>

#include "platform/console.h"

namespace frontends {

// One row (1-25) as UTF-8: 80 characters, CP437 shown as Unicode, trailing blanks
// kept, no line end. A row outside 1-25 gives "".
std::string screen_row_text(const platform::Console& console, int row);
// All 25 rows, each ended by a line feed.
std::string screen_text(const platform::Console& console);
// Writes screen_text to a file (replacing it); false with `error` set when it cannot.
bool write_screen_text(const platform::Console& console, const std::string& path,
                       std::string& error);

}  // namespace frontends
