#include "toolkit/number_text.h"

#include <gtest/gtest.h>

#include "support/typed_keys.h"

namespace shell {
namespace {

TEST(TrimBlanks, RemovesLeadingAndTrailingBlanksOnly) {
    struct Case {
        std::string text, trimmed;
    };
    const Case cases[] = {
        {"  a b  ", "a b"},
        {"   ", ""},
        {"", ""},
        {"name", "name"},
        {"\tname\t", "\tname\t"},  // only blanks are trimmed
        {" \t ", "\t"},
        {std::string(100, 'x'), std::string(79, 'x')},
        {std::string(78, 'x') + "  yz", std::string(78, 'x')},  // cut to 79, then trimmed
    };
    for (const Case& k : cases)
        EXPECT_EQ(toolkit::trim_blanks(k.text), k.trimmed) << "[" << k.text << "]";
}

TEST(CodeText, FollowsTheDisplayBase) {
    struct Case {
        int8_t hd;
        uint16_t value;
        const char* text;
    };
    const Case cases[] = {
        {1, 65, "41"}, {1, 0, "00"},   {1, 255, "FF"},  {1, 0x1A5, "A5"},    // low byte only
        {0, 65, "65"}, {0, 0, "0"},    {0, 255, "255"}, {0, 65535, "6553"},  // cut to 4
        {2, 65, "65"}, {-1, 10, "10"},  // other HD values show decimal
    };
    for (const Case& k : cases) {
        shell_test::Rig rig;
        rig.program.settings.hd = k.hd;
        EXPECT_EQ(toolkit::code_text(rig.program, k.value), k.text) << int(k.hd) << " " << k.value;
    }
}

TEST(HexTexts, FixedWidthUpperCase) {
    EXPECT_EQ(toolkit::hex_byte_text(0), "00");
    EXPECT_EQ(toolkit::hex_byte_text(0x0A), "0A");
    EXPECT_EQ(toolkit::hex_byte_text(0x9F), "9F");
    EXPECT_EQ(toolkit::hex_byte_text(0xFF), "FF");
    EXPECT_EQ(toolkit::hex_word_text(0), "0000");
    EXPECT_EQ(toolkit::hex_word_text(0x00AB), "00AB");
    EXPECT_EQ(toolkit::hex_word_text(0x1234), "1234");
    EXPECT_EQ(toolkit::hex_word_text(0xFEDC), "FEDC");
}

TEST(HexPairValue, DigitsInEitherCaseAndMeaninglessBytesForOthers) {
    struct Case {
        char high, low;
        uint8_t value;
    };
    const Case cases[] =
        {
            {'4', '1', 0x41}, {'0', '0', 0},    {'F', 'F', 0xFF},
            {'f', 'f', 0xFF}, {'a', '5', 0xA5}, {'9', 'a', 0x9A},
            {'0', 'C', 0x0C}, {'G', '0', 0x00},  // "G" counts as 0 in the high position
            {'0', 'G', 0x00},                    // and 71 - 7 = 64, 64 mod 16 = 0, in the low one
            {'Z', 'Z', 0x33},                    // 83 * 16 + 83 mod 16
        };
    for (const Case& k : cases) {
        EXPECT_EQ(toolkit::hex_pair_value(k.high, k.low), k.value) << k.high << k.low;
    }
    for (int v = 0; v < 256; ++v) {
        const std::string text = toolkit::hex_byte_text(static_cast<uint8_t>(v));
        ASSERT_EQ(toolkit::hex_pair_value(text[0], text[1]), v) << text;
    }
}

}  // namespace
}  // namespace shell
