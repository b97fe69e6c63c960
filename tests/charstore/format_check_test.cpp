#include "charstore/format_check.h"

#include <gtest/gtest.h>

#include "charstore_fixture.h"

namespace {

using namespace charstore;
using charstore_test::Model;

Format format_of(uint16_t cw, uint16_t ch, uint8_t df, uint8_t pw = 8, uint8_t yd = 1) {
    Format f;
    f.cw = cw, f.ch = ch, f.df = df, f.pw = pw, f.yd = yd;
    return f;
}

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(FormatCheck, SizeLimitIs65480) {
    struct Case {
        Format format;
        bool passes;
        bool beyond_the_heap;  // also larger than the default 64 MiB budget
    } cases[] = {
        {format_of(65480, 1, 2), true, false},    // DL 65480
        {format_of(65481, 1, 2), false, false},   // DL 65481
        {format_of(64, 8185, 1), true, false},    // 8 bytes a row: 65480
        {format_of(24, 21827, 1), false, false},  // 3 bytes a row: 65481
        {format_of(65535, 65535, 1), false, true},
        {format_of(65535, 65535, 3, 255, 255), false, true},  // beyond 32 bits
    };
    for (Case& c : cases) {
        Model m;
        EXPECT_EQ(format_check(m.program, c.format), c.passes) << c.format.cw << "x" << c.format.ch;
        EXPECT_EQ(count_of(m.screen(), "Values too large."), c.passes ? 0u : 1u);
        EXPECT_EQ(count_of(m.screen(), "Not enough memory."), c.beyond_the_heap ? 1u : 0u);
    }
}

TEST(FormatCheck, AcceptedFormatIsKeptForCreate) {
    Model m;
    Format f = format_of(20, 9, 2);
    f.lo = -3;
    f.to = 7;
    ASSERT_TRUE(format_check(m.program, f));
    EXPECT_EQ(f.dl, 40);
    EXPECT_EQ(m.program.chars.accepted.cw, 20);
    EXPECT_EQ(m.program.chars.accepted.dl, 40);
    EXPECT_EQ(m.program.chars.accepted.lo, -3);
    // A refusal leaves the accepted format alone.
    Format big = format_of(65535, 8, 1);  // DL 65536
    EXPECT_FALSE(format_check(m.program, big));
    EXPECT_EQ(m.program.chars.accepted.cw, 20);
}

// The memory limit counts header and bitmap against the largest free block, and both
// refusals can appear together.
TEST(FormatCheck, MemoryLimitCountsTheWholeBlock) {
    Model m;
    platform::Heap& heap = m.pc.heap;
    heap.set_budget(heap.used() + kHeaderSize + 100);
    Format exact = format_of(800, 1, 1);  // DL 100
    EXPECT_TRUE(format_check(m.program, exact));
    Format one_more = format_of(808, 1, 1);  // DL 101
    EXPECT_FALSE(format_check(m.program, one_more));
    EXPECT_EQ(count_of(m.screen(), "Not enough memory."), 1u);
    EXPECT_EQ(count_of(m.screen(), "Values too large."), 0u);
    Format both = format_of(65481, 1, 2);
    EXPECT_FALSE(format_check(m.program, both));
    EXPECT_EQ(count_of(m.screen(), "Values too large."), 1u);
    EXPECT_EQ(count_of(m.screen(), "Not enough memory."), 2u);
}

// Formats variables can make but that have no layout are refused with their own line.
TEST(FormatCheck, RefusesFormatsWithoutLayout) {
    const Format cases[] = {format_of(0, 16, 1),       format_of(16, 0, 1),
                            format_of(16, 16, 0),      format_of(16, 16, 4),
                            format_of(16, 16, 255),    format_of(16, 16, 3, 0, 1),
                            format_of(16, 16, 3, 8, 0)};
    for (Format f : cases) {
        Model m;
        const auto table_before = m.program.chars.table[0].block_size;
        EXPECT_FALSE(format_check(m.program, f));
        EXPECT_EQ(count_of(m.screen(), "Values out of range."), 1u);
        EXPECT_EQ(m.program.chars.table[0].block_size, table_before);
    }
    // PW and YD do not matter to DF 1 and 2.
    Model m;
    Format df1 = format_of(16, 16, 1, 0, 0);
    EXPECT_TRUE(format_check(m.program, df1));
}

}  // namespace
