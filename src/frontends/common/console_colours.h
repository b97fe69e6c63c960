#pragma once
// The 16 colours of the PC's text console and graphics palette as a person sees
// them: the one table every front end and picture shares.
#include <cstdint>

namespace frontends {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// Colour number 0-15 (higher numbers use their low four bits).
Rgb console_rgb(uint8_t colour);

}  // namespace frontends
