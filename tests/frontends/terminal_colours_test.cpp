/*
 * Checks how a PC text attribute becomes curses colours and cell effects at three colour depths.
 * colour_depth picks the depth from the terminal's abilities, cell_look turns an attribute into a
 * pair number and effects for that depth, and pair_colours gives the colours that the pair stands
 * for. The last two must be asked with the same depth, since the numbering of pairs depends on it.
 * The functions take plain values, so no curses screen has to be started.
 */
#include "frontends/terminal/terminal_colours.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace frontends::terminal {
namespace {

// Both the colours and the pairs must suffice. Sixteen colours with 64 pairs fall back to eight,
// and eight colours with 63 pairs fall back to none, because pair numbers up to 63 need 64 pairs
// with pair 0 counted.
TEST(TerminalColours, DepthFromWhatTheTerminalOffers) {
    EXPECT_EQ(colour_depth(true, 256, 65536), ColourDepth::kSixteen);
    EXPECT_EQ(colour_depth(true, 16, 256), ColourDepth::kSixteen);
    EXPECT_EQ(colour_depth(true, 16, 64), ColourDepth::kEight);
    EXPECT_EQ(colour_depth(true, 8, 64), ColourDepth::kEight);
    EXPECT_EQ(colour_depth(true, 8, 63), ColourDepth::kNone);
    EXPECT_EQ(colour_depth(true, 2, 4), ColourDepth::kNone);
    EXPECT_EQ(colour_depth(false, 256, 65536), ColourDepth::kNone);
}

// Every PC foreground and background reaches its own pair, and the pair holds the
// colours of the PC's order (1 blue, 4 red, 6 brown shown as yellow, 14 yellow).
TEST(TerminalColours, SixteenColourPairs) {
    std::set<short> pairs;
    // Bit 7 stays clear, which leaves 8 backgrounds times 16 foregrounds, or 128 attributes.
    for (int attribute = 0; attribute < 128; ++attribute) {
        const CellLook look =
            cell_look(static_cast<uint8_t>(attribute), false, ColourDepth::kSixteen);
        // Curses keeps pair 0 for the terminal's default colours, so usable pairs start at 1.
        EXPECT_GE(look.pair, 1);
        EXPECT_LE(look.pair, pairs_used(ColourDepth::kSixteen));
        EXPECT_FALSE(look.bold || look.reverse || look.invisible);
        pairs.insert(look.pair);
    }
    // A set drops duplicates, so a size of 128 proves that no two attributes share a pair.
    EXPECT_EQ(pairs.size(), 128u);
    struct Expect {
        uint8_t attribute;
        short foreground, background;
    };
    // In 1Eh the high digit 1 is the background and the low digit 14 is colour 6 plus 8 for
    // bright. Curses numbers red and blue the other way round from the PC, so passing the PC
    // digits straight through would fail here.
    const Expect cases[] = {
        {0x1E, COLOR_YELLOW + 8, COLOR_BLUE},  // yellow on blue, the menus' colours
        {0x07, COLOR_WHITE, COLOR_BLACK},     {0x4F, COLOR_WHITE + 8, COLOR_RED},
        {0x70, COLOR_BLACK, COLOR_WHITE},     {0x36, COLOR_YELLOW, COLOR_CYAN},
        {0x29, COLOR_BLUE + 8, COLOR_GREEN},  {0x58, COLOR_BLACK + 8, COLOR_MAGENTA},
    };
    for (const Expect& e : cases) {
        const CellLook look = cell_look(e.attribute, false, ColourDepth::kSixteen);
        const PairColours colours = pair_colours(look.pair, ColourDepth::kSixteen);
        EXPECT_EQ(colours.foreground, e.foreground) << std::hex << int(e.attribute);
        EXPECT_EQ(colours.background, e.background) << std::hex << int(e.attribute);
    }
}

// 1Eh and 16h differ in bit 3 alone, so they share a pair and bold tells them apart.
TEST(TerminalColours, EightColoursShowBrightAsBold) {
    const CellLook bright = cell_look(0x1E, false, ColourDepth::kEight);
    EXPECT_TRUE(bright.bold);
    const PairColours colours = pair_colours(bright.pair, ColourDepth::kEight);
    EXPECT_EQ(colours.foreground, COLOR_YELLOW);
    EXPECT_EQ(colours.background, COLOR_BLUE);
    EXPECT_FALSE(cell_look(0x16, false, ColourDepth::kEight).bold);
    EXPECT_EQ(cell_look(0x16, false, ColourDepth::kEight).pair, bright.pair);
    // 63 pairs from 1 fit a terminal of 64; black on black is pair 0, drawn invisible.
    for (int attribute = 0; attribute < 128; ++attribute) {
        const CellLook look =
            cell_look(static_cast<uint8_t>(attribute), false, ColourDepth::kEight);
        EXPECT_LE(look.pair, pairs_used(ColourDepth::kEight));
        // The mask 77h drops the bright bit, so 08h also lands on pair 0.
        EXPECT_EQ(look.pair == 0, (attribute & 0x77) == 0) << attribute;
    }
    EXPECT_TRUE(cell_look(0x00, false, ColourDepth::kEight).invisible);
}

TEST(TerminalColours, WithoutColoursAndInMonochromeMode) {
    struct Case {
        uint8_t attribute;
        bool monochrome;
        CellLook look;  // pair, bold, reverse, underline, invisible
    };
    // Without colours, backgrounds 3 and 7 give reverse but background 1 does not, and equal
    // foreground and background, as in 11h, hide the text. In monochrome mode foreground 1 means
    // underline, so 09h is bold and underlined.
    const Case cases[] = {
        {0x1E, false, {0, true, false, false, false}},
        {0x07, false, {0, false, false, false, false}},
        {0x70, false, {0, false, true, false, false}},
        {0x30, false, {0, false, true, false, false}},
        {0x11, false, {0, false, false, false, true}},
        {0x07, true, {0, false, false, false, false}},
        {0x0F, true, {0, true, false, false, false}},
        {0x70, true, {0, false, true, false, false}},
        {0x01, true, {0, false, false, true, false}},
        {0x09, true, {0, true, false, true, false}},
        {0x00, true, {0, false, false, false, true}},
    };
    for (const Case& c : cases) {
        // Monochrome rows ask for sixteen colours on purpose: the mode must win over the depth and
        // still give pair 0.
        const ColourDepth depth = c.monochrome ? ColourDepth::kSixteen : ColourDepth::kNone;
        EXPECT_EQ(cell_look(c.attribute, c.monochrome, depth), c.look)
            << std::hex << int(c.attribute) << (c.monochrome ? " mono" : "");
    }
}

}  // namespace
}  // namespace frontends::terminal
