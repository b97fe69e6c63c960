#pragma once
// A scaled copy of the whole font, for screens of higher resolution: every dot of
// every character becomes n x n dots through the expand conversions, and every metric
// is multiplied by n so that the characters stand on the line as before.
#include <cstdint>
#include <string>

struct Program;

namespace charstore {

// The factors a font can be scaled by.
constexpr bool is_scale_factor(uint32_t n) { return n >= 2 && n <= 4; }

struct ScaleResult {
    bool scaled = false;
    std::string message;  // why not, when not
};

// Scales every character (CW, CH, its dots; LO and TO so that its dots cover the
// scaled cell where they covered the old one) and the font cell FW, FH and BL. The
// character current before stays current. A character that the format check
// refuses at the new size ends it, with the check's messages reported.
ScaleResult scale_font(Program& program, uint8_t n);

}  // namespace charstore
