#pragma once
// The console's cell attributes as terminal colours: a pure mapping, tested from a
// table. Colour pairs are numbered by PC colours so that they are set up once.
#include <cstdint>

namespace frontends::terminal {

enum class ColourDepth : uint8_t {
    kNone,     // attributes only (reverse, bold)
    kEight,    // 8 colours: bright foregrounds drawn bold
    kSixteen,  // 16 foreground colours
};

// What the terminal offers: 16 colours with 129 pairs, 8 colours with 64 pairs,
// else none.
ColourDepth colour_depth(bool has_colours, int colours, int colour_pairs);

struct CellLook {
    short pair = 0;  // 0: the terminal's own colours
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    bool invisible = false;
    bool operator==(const CellLook&) const = default;
};

// An attribute byte (low nibble foreground, bits 4-6 background) in a colour text
// mode, or in the monochrome mode 7, which has no colours: there the attribute
// means normal, bright, underlined, reverse or invisible.
CellLook cell_look(uint8_t attribute, bool monochrome_mode, ColourDepth depth);

// The curses colours (COLOR_BLACK ...) of a pair cell_look uses.
struct PairColours {
    short foreground = 0, background = 0;
};
PairColours pair_colours(short pair, ColourDepth depth);
// The pairs to set up are 1 to pairs_used(depth).
int pairs_used(ColourDepth depth);

}  // namespace frontends::terminal
