/*
 * Checks how curses input becomes the program's keys, from tables of values that need no terminal.
 * translate_terminal_key takes the status of a read together with its code and gives an extended
 * scan code, a plain CP437 byte, a resize notice or nothing. alt_backspace_pair then looks at two
 * keys already translated and joins Esc and Backspace into one.
 */
#include "frontends/terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace frontends::terminal {
namespace {

using Kind = TerminalKey::Kind;

// The status decides how the code is read: KEY_CODE_YES marks a curses key number, OK a Unicode
// character and ERR no input. The same number can occur as both key and character, so the code
// alone is not enough.
struct Case {
    const char* what;
    int status;
    uint32_t code;
    TerminalKey key;
};

// Expected scan codes are written as numbers, so the table does not lean on the constants of the
// code under test.
constexpr TerminalKey ext(uint8_t scan) { return {Kind::kExtended, scan}; }
constexpr TerminalKey key(uint8_t byte) { return {Kind::kPlain, byte}; }
constexpr TerminalKey none() { return {}; }

TEST(TerminalKeys, Translation) {
    // Function keys 1 to 10 follow 58 + n, so F1 is 59 and F10 is 68; F0 and F11 lie outside and
    // give nothing. The semicolon is also 59, but as a plain byte. Characters go through CP437,
    // where E9h becomes 82h. CR and LF both give 13, and DEL and BS both give 8, since terminals
    // differ in what they send.
    const Case cases[] = {
        {"F1", KEY_CODE_YES, static_cast<uint32_t>(KEY_F(1)), ext(59)},
        {"F9", KEY_CODE_YES, static_cast<uint32_t>(KEY_F(9)), ext(67)},
        {"F10", KEY_CODE_YES, static_cast<uint32_t>(KEY_F(10)), ext(68)},
        {"F11", KEY_CODE_YES, static_cast<uint32_t>(KEY_F(11)), none()},
        {"F0", KEY_CODE_YES, static_cast<uint32_t>(KEY_F(0)), none()},
        {"Up", KEY_CODE_YES, KEY_UP, ext(72)},
        {"Down", KEY_CODE_YES, KEY_DOWN, ext(80)},
        {"Left", KEY_CODE_YES, KEY_LEFT, ext(75)},
        {"Right", KEY_CODE_YES, KEY_RIGHT, ext(77)},
        {"Home", KEY_CODE_YES, KEY_HOME, ext(71)},
        {"End", KEY_CODE_YES, KEY_END, ext(79)},
        {"PgUp", KEY_CODE_YES, KEY_PPAGE, ext(73)},
        {"PgDn", KEY_CODE_YES, KEY_NPAGE, ext(81)},
        {"Ins", KEY_CODE_YES, KEY_IC, ext(82)},
        {"Del", KEY_CODE_YES, KEY_DC, ext(83)},
        {"keypad Home", KEY_CODE_YES, KEY_A1, ext(71)},
        {"keypad PgDn", KEY_CODE_YES, KEY_C3, ext(81)},
        {"VT220 Find", KEY_CODE_YES, KEY_FIND, ext(71)},
        {"keypad Enter", KEY_CODE_YES, KEY_ENTER, key(13)},
        {"Backspace key code", KEY_CODE_YES, KEY_BACKSPACE, key(8)},
        {"resize", KEY_CODE_YES, KEY_RESIZE, {Kind::kResize, 0}},
        {"Shift-Tab", KEY_CODE_YES, KEY_BTAB, none()},
        {"unknown key code", KEY_CODE_YES, KEY_MAX, none()},
        {"Enter as CR", OK, '\r', key(13)},
        {"Enter as LF", OK, '\n', key(13)},
        {"Backspace as DEL", OK, 0x7F, key(8)},
        {"Backspace as BS", OK, 0x08, key(8)},
        {"Tab", OK, '\t', key(9)},
        {"Esc", OK, 27, key(27)},
        {"Ctrl-A", OK, 1, key(1)},
        {"Ctrl-Space", OK, 0, none()},
        {"letter", OK, 'q', key('q')},
        {"semicolon (F1's character)", OK, ';', key(';')},
        {"e acute", OK, 0xE9, key(0x82)},
        {"full block", OK, 0x2588, key(0xDB)},
        {"euro sign", OK, 0x20AC, none()},
        {"smiley glyph", OK, 0x263A, none()},
        {"no input", ERR, 0, none()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translate_terminal_key(c.status, c.code), c.key) << c.what;
    }
}

// Alt+Backspace comes as Esc and Backspace in one burst; any other pair stays two keys.
TEST(TerminalKeys, EscAndBackspaceTogetherAreAltBackspace) {
    const TerminalKey esc = key(27), backspace = key(8);
    // The pair is matched in this order, and 14 is the scan code of the Backspace key. An empty
    // optional tells the caller that the keys were not joined.
    EXPECT_EQ(alt_backspace_pair(esc, backspace), ext(14));
    EXPECT_EQ(alt_backspace_pair(esc, key('x')), std::nullopt);
    EXPECT_EQ(alt_backspace_pair(esc, esc), std::nullopt);
    EXPECT_EQ(alt_backspace_pair(esc, none()), std::nullopt);  // nothing came with the Esc
    EXPECT_EQ(alt_backspace_pair(key('a'), backspace), std::nullopt);
    EXPECT_EQ(alt_backspace_pair(esc, ext(72)), std::nullopt);
}

}  // namespace
}  // namespace frontends::terminal
