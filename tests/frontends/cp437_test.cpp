/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions, then the UTF-8
 * encoder and decoder, and at the end cp437_to_utf8, which joins the two. The display form and the
 * typed-key form are checked apart from the plain mapping because they differ from it: byte 0
 * displays as a blank, and some characters that have a byte still give no key. The tests share no
 * data, so their order does not matter.
 */
#include "frontends/common/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace frontends {
namespace {

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBack) {
    std::set<char32_t> seen;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t cp = cp437_to_unicode(static_cast<uint8_t>(byte));
        // insert() reports false in second when the character is already in the set, so a shared
        // glyph is caught at the later of its two bytes.
        EXPECT_TRUE(seen.insert(cp).second)
            << "byte " << byte << " shares U+" << std::hex << uint32_t(cp);
        const auto back = unicode_to_cp437(cp);
        // This must stop the test: the next line dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(back.has_value()) << "byte " << byte;
        EXPECT_EQ(*back, byte);
    }
}

TEST(Cp437, KnownGlyphs) {
    struct Glyph {
        uint8_t byte;
        char32_t cp;
    };
    const Glyph glyphs[] = {
        {'A', U'A'},       {' ', U' '},       {'~', U'~'},       {0x01, U'\u263A'},
        {0x0F, U'\u263C'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x7F, U'\u2302'},
        {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xB3, U'\u2502'},
        {0xBA, U'\u2551'}, {0xBB, U'\u2557'}, {0xBC, U'\u255D'}, {0xC4, U'\u2500'},
        {0xC8, U'\u255A'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDA, U'\u250C'},
        {0xDB, U'\u2588'}, {0xDF, U'\u2580'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'},
        {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const Glyph& g : glyphs) {
        EXPECT_EQ(cp437_to_unicode(g.byte), g.cp) << "byte " << int(g.byte);
    }
    EXPECT_EQ(cp437_to_unicode(0), U'\0');
    EXPECT_EQ(cp437_display(0), U' ') << "an empty cell shows as a blank";
    EXPECT_EQ(cp437_display(0xC9), U'\u2554');
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
    // U+0100 cut to 8 bits would be 0, so a lookup that truncates the code point would wrongly
    // find a byte for it.
    for (char32_t cp : {U'\u20AC', U'\u0100', U'\U0001F600', U'\uFFFD'}) {
        EXPECT_FALSE(unicode_to_cp437(cp).has_value());
        EXPECT_FALSE(typed_key_from_unicode(cp).has_value());
    }
}

TEST(Cp437, TypedCharacters) {
    struct Typed {
        char32_t cp;
        std::optional<uint8_t> key;
    };
    // The expected key is a CP437 byte, not the code point: U+00E9 gives 0x82. The control
    // characters 13, 27 and 0x7F give themselves.
    const Typed cases[] = {
        {U'a', 'a'},
        {U'\x1B', 27},
        {U'\r', 13},
        {U'\x7F', 0x7F},
        {U'\u00E9', 0x82},
        {U'\u00A0', 0xFF},
        {U'\u2588', 0xDB},
        {U'\u00DF', 0xE1},
        // Glyphs of control bytes are not control keys: typing an arrow glyph must not
        // press Esc, nor a smiley Ctrl-A.
        {U'\u2190', std::nullopt},
        {U'\u263A', std::nullopt},
        {U'\u2302', std::nullopt},
    };
    for (const Typed& t : cases) {
        EXPECT_EQ(typed_key_from_unicode(t.cp), t.key) << "U+" << std::hex << uint32_t(t.cp);
    }
}

TEST(Utf8, EncodesEachLength) {
    struct Encoding {
        char32_t cp;
        std::string utf8;
    };
    // U+07FF, U+FFFF and U+10FFFF are the last values that fit in two, three and four bytes.
    const Encoding cases[] = {
        {U'A', "A"},
        {U'\u00E9', "\xC3\xA9"},
        {U'\u07FF', "\xDF\xBF"},
        {U'\u2554', "\xE2\x95\x94"},
        {U'\uFFFF', "\xEF\xBF\xBF"},
        {U'\U0001F600', "\xF0\x9F\x98\x80"},
        {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
    };
    for (const Encoding& e : cases) {
        std::string out;
        append_utf8(out, e.cp);
        EXPECT_EQ(out, e.utf8);
        size_t pos = 0;
        EXPECT_EQ(decode_utf8(out, pos), e.cp);
        EXPECT_EQ(pos, out.size());
    }
    std::string nothing;
    append_utf8(nothing, 0xD800);
    append_utf8(nothing, 0x110000);
    EXPECT_EQ(nothing, "") << "surrogates and values beyond U+10FFFF have no UTF-8 form";
}

TEST(Utf8, MalformedSequencesAreRefusedOneByteAtATime) {
    const std::string cases[] = {
        "\x80",              // a continuation byte alone
        "\xC3",              // cut short
        "\xE2\x95",          // cut short
        "\xC3(",             // continuation missing
        "\xC0\x80",          // overlong NUL
        "\xE0\x80\xAF",      // overlong "/"
        "\xED\xA0\x80",      // a surrogate
        "\xF4\x90\x80\x80",  // beyond U+10FFFF
        "\xFF",
    };
    for (const std::string& text : cases) {
        // A refusal moves the position by one byte however long the bad sequence is:
        // "\xE0\x80\xAF" is refused at 0xE0, and the next call would start at 0x80.
        size_t pos = 0;
        EXPECT_FALSE(decode_utf8(text, pos).has_value()) << testing::PrintToString(text);
        EXPECT_EQ(pos, 1u) << testing::PrintToString(text);
    }
    // At the end of the text the position stays put, so a decoding loop has to compare it with the
    // size itself or it would spin.
    size_t at_end = 0;
    EXPECT_FALSE(decode_utf8("", at_end).has_value());
    EXPECT_EQ(at_end, 0u);
}

TEST(Cp437, FrameTextToUtf8) {
    const std::vector<uint8_t> frame = {0xC9, 0xCD, 0xBB, ' ', 'F', '1', 0xB3};
    // The space after \x97 also ends that escape. A hex escape takes every hex digit that follows,
    // so an F directly behind it would be read as part of the number.
    EXPECT_EQ(cp437_to_utf8(frame), "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97 F1\xE2\x94\x82");
}

}  // namespace
}  // namespace frontends
