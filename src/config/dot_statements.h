#pragma once
// The V statements, which look at the dots of the current character in every run:
//   VD:name,column,row        name := the dot there (1 set, 0 clear or outside)
//   VI:left,top,width,height  the ink box into four variables (all 0 when no dot
//                             is set)
// A configuration computes from them what a format wants of a glyph: its cropped
// box, run lengths, a bitmap in any bit order.
#include "config/run.h"

struct Program;

namespace config {

void dot_statement(Program& program, RunKind kind);

}  // namespace config
