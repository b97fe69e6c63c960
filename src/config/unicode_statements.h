#pragma once
// The M statements: the Unicode maps of the characters. Each names a character by
// its whole code (bank * 256 + code, low 16 bits of an expression), so that a
// reading run, which cannot select, reaches every character.
//   MU:code        read (reading run) or write the map as a PSF2 table entry: UTF-8,
//                  FEh before a sequence, FFh at the end
//   MW:code        the same as a PSF1 table entry: 16-bit words low byte first,
//                  FFFEh before a sequence, FFFFh at the end
//   MA:code,value  append a code point;  MS:code,value  append one that begins a
//                  sequence;  MC:code  clear the map
//   ML:VV,code     VV := the number of entries of the map
//   MV:VV,code,i   VV := entry i (80000000h added when it begins a sequence)
//   MT:VV          VV := the number of characters of the font that carry a map
#include "config/run.h"

struct Program;

namespace config {

void unicode_statement(Program& program, RunKind kind);

}  // namespace config
