/*
 * Checks parse_key_notation, which turns plain characters and names in angle brackets into script
 * items, or refuses the text with an error that gives line and column. Accepted texts are compared
 * through describe, which rewrites the items as one short string, so that a table row needs only
 * two strings. Refused texts have a table of their own, with the full message expected for each. A
 * NUL inside the text and the longest allowed name are tested separately at the end.
 */
#include "frontends/common/key_notation.h"

#include <gtest/gtest.h>

#include <string>

namespace frontends {
namespace {

// Items written compactly: a plain key as its character (or #NN for other bytes), an
// extended key as ^scan, a motion as M(dx,dy,b), a shot as S; an item of more than
// one key or motion (an <Ahead> group) in [ ].
std::vector<std::string> item_tokens(const ScriptItem& item) {
    std::vector<std::string> tokens;
    const auto& keys = item.keys;
    for (size_t i = 0; i < keys.size(); ++i) {
        // A 0 byte announces a scan code, and the increment inside the call consumes it: {0, 59}
        // becomes "^59". The bound check keeps a 0 in last place from reading past the end; it
        // comes out as "#0".
        if (keys[i] == 0 && i + 1 < keys.size()) {
            tokens.push_back('^' + std::to_string(keys[++i]));
        } else if (keys[i] > 32 && keys[i] < 127) {
            // A space is 32 and so falls to the numeric form "#32", which keeps it apart from the
            // blanks that separate tokens.
            tokens.push_back(std::string(1, static_cast<char>(keys[i])));
        } else {
            tokens.push_back('#' + std::to_string(keys[i]));
        }
    }
    // Motions are listed after all keys, whatever their order in the text, so the order between a
    // key and a motion within one group is not checked: "<Ahead><Mouse 1 2 1>z</Ahead>" reads "[z
    // M(1,2,1)]".
    for (const MouseMotion& m : item.mouse) {
        tokens.push_back("M(" + std::to_string(m.dx) + "," + std::to_string(m.dy) + "," +
                         std::to_string(m.buttons) + ")");
    }
    return tokens;
}

std::string describe(const std::vector<ScriptItem>& items) {
    std::string out;
    for (const ScriptItem& item : items) {
        if (!out.empty()) out += " | ";
        // For a shot only the kind is looked at; keys or motions in such an item would not show
        // up.
        if (item.kind == ScriptItem::Kind::kShot) {
            out += 'S';
            continue;
        }
        const auto tokens = item_tokens(item);
        std::string body;
        for (const auto& token : tokens) body += (body.empty() ? "" : " ") + token;
        // Brackets depend on the number of tokens, not on the notation, so "<Ahead>a</Ahead>"
        // reads "a" just like a plain a. An item with no token leaves an empty string.
        out += tokens.size() > 1 ? "[" + body + "]" : body;
    }
    return out;
}

struct Case {
    const char* text;
    const char* items;
};

// The class is empty because it only fixes the parameter type; every row of the table below runs
// as a test of its own.
class KeyNotationAccepts : public testing::TestWithParam<Case> {};

TEST_P(KeyNotationAccepts, Items) {
    const KeyNotationResult result = parse_key_notation(GetParam().text);
    // If the text is refused there are no items worth comparing, and the parser's message tells
    // more than a difference between two strings.
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(describe(result.items), GetParam().items);
}

// Control keys are numbered by their letter's place in the alphabet, so CtrlA is 1 and CtrlZ is
// 26. The bytes C3 A9 are U+00E9, whose CP437 byte is 0x82, shown as #130. In
// "x<Ahead>ab<F1></Ahead>c" the middle item holds four bytes, a, b, 0 and 59, which read as three
// tokens. A line end inside a group is dropped just as it is outside one.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyNotationAccepts,
    testing::Values(Case{"", ""}, Case{"ab 1", "a | b | #32 | 1"},
                    Case{"<Enter><Esc><Bksp><Tab>", "#13 | #27 | #8 | #9"},
                    Case{"<F1><F5><F10>", "^59 | ^63 | ^68"},
                    Case{"<Up><Down><Left><Right><Home><End><PgUp><PgDn><Ins><Del>",
                         "^72 | ^80 | ^75 | ^77 | ^71 | ^79 | ^73 | ^81 | ^82 | ^83"},
                    // Names are matched without regard to case.
                    Case{"<enter><f9><PGDN><mOuSe 1 2 3><shot>", "#13 | ^67 | ^81 | M(1,2,3) | S"},
                    Case{"<lt>a>b", "< | a | > | b"},
                    Case{"<CtrlZ><ctrly><CtrlA><CTRLt><AltBksp>", "#26 | #25 | #1 | #20 | ^14"},
                    Case{"<x41><xff><X0d>", "A | #255 | #13"},
                    // Line ends of a key file are not keys.
                    Case{"a\r\nb\n\nc\n", "a | b | c"},
                    // Characters outside ASCII are typed as their CP437 byte.
                    Case{"\xC3\xA9\xE2\x96\x88\xC2\xA0", "#130 | #219 | #255"},
                    // Control characters other than line ends type themselves.
                    Case{"\t\x1B", "#9 | #27"},
                    Case{"<Mouse 80 0 1><Mouse -5 +3 2><Mouse  7   -1000000  0>",
                         "M(80,0,1) | M(-5,3,2) | M(7,-1000000,0)"},
                    Case{"<Shot><Shot>", "S | S"},
                    Case{"x<Ahead>ab<F1></Ahead>c", "x | [a b ^59] | c"},
                    Case{"<Ahead>a</Ahead>", "a"},
                    Case{"<Ahead><Mouse 1 2 1>z</Ahead>", "[z M(1,2,1)]"},
                    Case{"<ahead><Enter>\n<Esc></AHEAD>", "[#13 #27]"}));

struct ErrorCase {
    const char* text;
    const char* error;
};

class KeyNotationRefuses : public testing::TestWithParam<ErrorCase> {};

TEST_P(KeyNotationRefuses, NamesProblemAndPosition) {
    const KeyNotationResult result = parse_key_notation(GetParam().text);
    // The whole message is compared, position included, so any change of wording in the parser has
    // to be made in the table too.
    EXPECT_EQ(result.error, GetParam().error);
    // Items read before the error are dropped as well: "ab<Foo>" yields neither a nor b.
    EXPECT_TRUE(result.items.empty()) << "a refused script types nothing";
}

// The position is where the faulty element begins, not where the trouble is noticed: "a<Ahead>b"
// is reported at column 2, where the group opens, though the missing close shows only at the end.
// In "<Ahead>a<Ahead>" the first name fills columns 1 to 7 and the a column 8, so the second is at
// 9. U+263A is refused although it has a CP437 byte, because that byte is a control code. The
// twenty-digit motion exceeds 64 bits and must give the range message instead of wrapping to a
// small number.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyNotationRefuses,
    testing::Values(
        ErrorCase{"ab<Foo>", "unknown key name <Foo> at line 1, column 3"},
        ErrorCase{"<F11>", "unknown key name <F11> at line 1, column 1"},
        ErrorCase{"<>", "unknown key name <> at line 1, column 1"},
        ErrorCase{"<x4>", "unknown key name <x4> at line 1, column 1"},
        ErrorCase{"<x4G>", "unknown key name <x4G> at line 1, column 1"},
        ErrorCase{"<Ctrl1>", "unknown key name <Ctrl1> at line 1, column 1"},
        // Columns count characters, not bytes; lines count from 1.
        ErrorCase{"\xC3\xA9\xC3\xA9<Bad>", "unknown key name <Bad> at line 1, column 3"},
        ErrorCase{"ab\n<Enter>\n  <Nope>", "unknown key name <Nope> at line 3, column 3"},
        ErrorCase{
            "a<",
            "\"<\" without a closing \">\" (write <lt> for the key \"<\") at line 1, column 2"},
        ErrorCase{
            "<Enter",
            "\"<\" without a closing \">\" (write <lt> for the key \"<\") at line 1, column 1"},
        ErrorCase{
            "x\n<F1\n>",
            "\"<\" without a closing \">\" (write <lt> for the key \"<\") at line 2, column 1"},
        ErrorCase{"<x00>", "<x00> (extended keys are written by name) at line 1, column 1"},
        ErrorCase{"<Mouse 1 2>", "<Mouse DX DY BUTTONS> needs three numbers at line 1, column 1"},
        ErrorCase{"<Mouse 1 2 3 4>",
                  "<Mouse DX DY BUTTONS> needs three numbers at line 1, column 1"},
        ErrorCase{"<Mouse 1 2 3 4 5 6 7>",
                  "<Mouse DX DY BUTTONS> needs three numbers at line 1, column 1"},
        ErrorCase{"<Mouse 1 2 4>",
                  "mouse buttons must be 0 to 3 (bit 0 left, bit 1 right) at line 1, column 1"},
        ErrorCase{"<Mouse 1 2 -1>",
                  "mouse buttons must be 0 to 3 (bit 0 left, bit 1 right) at line 1, column 1"},
        ErrorCase{"<Mouse 1 x 0>",
                  "mouse motion must be a whole number of mickeys from -1000000 to 1000000 at line "
                  "1, column 1"},
        ErrorCase{"<Mouse 1000001 0 0>",
                  "mouse motion must be a whole number of mickeys from -1000000 to 1000000 at line "
                  "1, column 1"},
        ErrorCase{"<Mouse 99999999999999999999 0 0>",
                  "mouse motion must be a whole number of mickeys from -1000000 to 1000000 at line "
                  "1, column 1"},
        ErrorCase{"a<Ahead>b", "<Ahead> without </Ahead> at line 1, column 2"},
        ErrorCase{"</Ahead>", "</Ahead> without <Ahead> at line 1, column 1"},
        ErrorCase{"<Ahead>a<Ahead>", "<Ahead> inside <Ahead> at line 1, column 9"},
        ErrorCase{"<Ahead></Ahead>", "empty <Ahead> group at line 1, column 1"},
        ErrorCase{"<Ahead>a<Shot></Ahead>", "<Shot> inside <Ahead> at line 1, column 9"},
        ErrorCase{"ab\xFF", "text that is not UTF-8 at line 1, column 3"},
        ErrorCase{"\xE2\x98\xBA", "character with no key (U+263A) at line 1, column 1"},
        ErrorCase{"\xE2\x82\xAC", "character with no key (U+20AC) at line 1, column 1"},
        ErrorCase{"\xF0\x9F\x98\x80", "character with no key (U+1F600) at line 1, column 1"}));

TEST(KeyNotation, RefusesNulCharacter) {
    // The length is given because a string built from the literal alone would stop at the NUL. The
    // tables hold plain C strings, which have the same limit, so this case cannot be a row there.
    const std::string text("a\0b", 3);
    EXPECT_EQ(parse_key_notation(text).error, "a NUL character at line 1, column 2");
}

TEST(KeyNotation, LongNameWithoutCloseIsReportedNotScanned) {
    // A "<" followed by a long text and a much later ">" is a missing ">", not a name.
    const std::string text = "<" + std::string(kMaxKeyNameLength + 1, 'a') + ">";
    // Only part of the message is searched for, since this test is about which of two errors is
    // chosen.
    EXPECT_NE(parse_key_notation(text).error.find("without a closing"), std::string::npos);
    // A name of exactly kMaxKeyNameLength characters is still read up to its ">" and then refused
    // as unknown; with one character more, the close is reported as missing. The limit itself is
    // therefore an allowed length.
    const std::string fits = "<" + std::string(kMaxKeyNameLength, 'a') + ">";
    EXPECT_NE(parse_key_notation(fits).error.find("unknown key name"), std::string::npos);
}

}  // namespace
}  // namespace frontends
