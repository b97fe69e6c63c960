#pragma once
// What the reading codecs of the F statement share: the whole input file in memory,
// and a font put into the store as a reading run's statements would put it.
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/bitmap_font.h"

struct Program;

namespace config {

// The line, with the pause, and the run stops.
void refuse_in_run(Program& program, const std::string& line);

// The whole input file, inflated when it is gzip; false after a refusal (a file
// larger than any font the codecs read, a damaged gzip stream).
bool read_input_file(Program& program, std::vector<uint8_t>& file);

// The cell (FW, FH, BL) and a character for each glyph, in data format 1, with its
// Unicode map when the glyphs carry code points; glyphs too large for a character
// are left out and counted in a line. A font that gives no cell is refused before
// anything changes.
void install_font(Program& program, const codecs::BitmapFont& font);

}  // namespace config
