#pragma once
// The F statement: hands the whole font to one of the built-in codecs, for the
// formats whose structure the language cannot express well (table directories with
// offsets and checksums).
//   F:OTB   writing run: writes the font as an OpenType bitmap font (an sfnt with
//           one EBDT/EBLC strike); the advance follows the numeric variable AD as
//           bdf.cfg has it (0 or no AD: the cell width FW, 1: LO + CW)
// Other runs, and codec names the program does not know, pass it over. A font the
// codec cannot write is refused with one line, and the run stops.
#include "codecs/store_adapter.h"
#include "config/run.h"

struct Program;

namespace config {

void codec_statement(Program& program, RunKind kind);

// The advance the configuration in force gives the characters: its AD as bdf.cfg
// has it (the cell width FW when it has none).
codecs::AdvanceRule configured_advance(Program& program);

}  // namespace config
