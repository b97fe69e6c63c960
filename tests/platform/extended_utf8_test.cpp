// The UTF-8 encoder that writes a font's Unicode table: any value the table reader
// takes (surrogates, values past U+10FFFF) is written back in the form it was read
// in, while append_utf8 keeps to real code points.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

TEST(ExtendedUtf8, WritesEveryValueAsTheTableReaderTakesIt) {
    struct Case {
        uint32_t value;
        const char* bytes;
        bool code_point;  // append_utf8 writes it too
    };
    const Case cases[] = {
        {0x41, "A", true},
        {0x7FF, "\xDF\xBF", true},
        {0x800, "\xE0\xA0\x80", true},
        {0xD800, "\xED\xA0\x80", false},  // a lone surrogate
        {0xFFFF, "\xEF\xBF\xBF", true},
        {0x10FFFF, "\xF4\x8F\xBF\xBF", true},
        {0x110000, "\xF4\x90\x80\x80", false},
        {0x1FFFFF, "\xF7\xBF\xBF\xBF", false},  // the largest a four-byte lead holds
        {0x200041, "\xF0\x80\x81\x81", false},  // the low 21 bits
    };
    for (const Case& c : cases) {
        std::string extended = "x";
        platform::append_extended_utf8(extended, c.value);
        EXPECT_EQ(extended, std::string("x") + c.bytes) << std::hex << c.value;
        std::string strict;
        platform::append_utf8(strict, static_cast<char32_t>(c.value));
        EXPECT_EQ(strict, c.code_point ? c.bytes : "") << std::hex << c.value;
    }
}

}  // namespace
