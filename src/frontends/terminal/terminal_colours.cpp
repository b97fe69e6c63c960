#include "frontends/terminal/terminal_colours.h"

#include <curses.h>

#include <array>

namespace frontends::terminal {
namespace {

// PC colour order (blue 1, green 2, cyan 3, red 4 ...) differs from the terminal's
// (red 1, green 2, yellow 3, blue 4 ...).
constexpr std::array<short, 8> kCursesColour = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                COLOR_YELLOW, COLOR_WHITE};

constexpr int kBackgrounds = 8;

CellLook monochrome_look(uint8_t attribute) {
    CellLook look;
    const uint8_t foreground = attribute & 0x07;
    const uint8_t background = (attribute >> 4) & 0x07;
    look.bold = (attribute & 0x08) != 0;
    if (background == 0x07 && foreground == 0) {
        look.reverse = true;
    } else if (foreground == 0 && background == 0) {
        look.invisible = true;
    } else if (foreground == 1) {
        look.underline = true;
    }
    return look;
}

// Pairs are numbered from a PC foreground and background: 16 x 8 of them from 1
// with 16 colours. Eight-colour terminals commonly offer only 64 pairs, pair 0 fixed,
// so there the numbering starts at 0 and black on black, pair 0, is drawn invisible.
int pair_index_base(ColourDepth depth) { return depth == ColourDepth::kSixteen ? 1 : 0; }

}  // namespace

ColourDepth colour_depth(bool has_colours, int colours, int colour_pairs) {
    if (!has_colours) return ColourDepth::kNone;
    if (colours >= 16 && colour_pairs >= 1 + 16 * kBackgrounds) return ColourDepth::kSixteen;
    if (colours >= 8 && colour_pairs >= 8 * kBackgrounds) return ColourDepth::kEight;
    return ColourDepth::kNone;
}

int pairs_used(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::kSixteen: return 16 * kBackgrounds;
        case ColourDepth::kEight: return 8 * kBackgrounds - 1;
        case ColourDepth::kNone: break;
    }
    return 0;
}

CellLook cell_look(uint8_t attribute, bool monochrome_mode, ColourDepth depth) {
    if (monochrome_mode) return monochrome_look(attribute);
    const int foreground = attribute & 0x0F;
    const int background = (attribute >> 4) & 0x07;
    CellLook look;
    switch (depth) {
        case ColourDepth::kSixteen:
            look.pair = static_cast<short>(1 + foreground * kBackgrounds + background);
            break;
        case ColourDepth::kEight:
            look.pair = static_cast<short>((foreground & 7) * kBackgrounds + background);
            look.bold = foreground >= 8;
            look.invisible = look.pair == 0;
            break;
        case ColourDepth::kNone:
            // The terminal's own light on dark stands for every colour pair but the
            // ones that need a light background to be read: light grey behind the
            // text, or black text on any colour.
            look.reverse = background == 7 || (foreground == 0 && background != 0);
            look.bold = foreground >= 8;
            look.invisible = foreground == background;
            break;
    }
    return look;
}

PairColours pair_colours(short pair, ColourDepth depth) {
    if (pair < 1 || pair > pairs_used(depth)) return {};
    const int index = pair - pair_index_base(depth);
    const int foreground = index / kBackgrounds;
    const int background = index % kBackgrounds;
    PairColours colours;
    colours.foreground =
        static_cast<short>(kCursesColour[foreground & 7] + (foreground >= 8 ? 8 : 0));
    colours.background = kCursesColour[background];
    return colours;
}

}  // namespace frontends::terminal
