#pragma once
// The F statement: hands the whole font to one of the built-in codecs, for the
// formats whose structure the language cannot express well (table directories with
// offsets and checksums).
//   F:OTB   writing run: the font as an OpenType bitmap font (an sfnt with one
//           EBDT/EBLC strike)
//   F:TTF   writing run: the font as TrueType outlines, a rectangle for each run
//           of dots
//   F:PCF   reading run: a whole X11 PCF font (gzipped or not); writing run: the
//           font as bdftopcf writes PCF, named by NM, RG and EN as in bdf.cfg
//   F:FNT   reading run: a Windows .fnt, or font WF (1 the first) of a .fon
// The writers take the advance from the numeric variable AD as bdf.cfg has it (0 or
// no AD: the cell width FW, 1: LO + CW). Printing runs, and codec names the program
// does not know, pass it over. A file the codec cannot read, or a font it cannot
// write, is refused with one line, and the run stops.
#include "codecs/store_adapter.h"
#include "config/run.h"

struct Program;

namespace config {

void codec_statement(Program& program, RunKind kind);

// The advance the configuration in force gives the characters: its AD as bdf.cfg
// has it (the cell width FW when it has none).
codecs::AdvanceRule configured_advance(Program& program);

}  // namespace config
