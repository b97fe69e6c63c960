#pragma once
// The O statements: a bit writer for writing and printing runs (reading runs pass
// them over). Bits go out most significant first (OL turns that round: a value's
// least significant bit first, and a byte filled from its bit 0 up, the order of
// the u8g2 font format; OM turns it back); every eight make a byte, which is
// written in the format f of the statement that completes it (the G letters: N or
// none raw, H two hex digits, B eight binary digits, D decimal and a blank, C
// decimal and a ","; any other letter writes nothing, so a configuration can measure
// a stream before it writes it).
//   OB[f]:n,value  the low n bits of the value (n 0 to 32; more counts as 32)
//   OE[f][:name]   flush: a partial byte is filled with 0 bits on the right and
//                  written; name := the bytes completed since the last flush
//   OG[f]:name     the current character's dots, rows top to bottom, CW dots each
//                  and no padding between rows, then a flush into name
//   OI[f]:name     the same for the dots of its ink box only (see V)
#include "config/run.h"

struct Program;

namespace config {

void bit_statement(Program& program, RunKind kind);

}  // namespace config
