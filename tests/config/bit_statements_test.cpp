// The V statements (a dot, the ink box) and the O bit writer: glyphs of the widths
// that trip packing (1, not a multiple of 8, wider than 32), empty glyphs, fields.
#include "config/bit_statements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/dot_statements.h"
#include "run_fixture.h"

namespace {

using config::RunKind;
using config_test::bytes;
using config_test::RunModel;

// Makes current a character of code 65 in data format 1 whose rows are drawn with
// "X" for a set dot (every row as wide as the first).
void draw(RunModel& m, const std::vector<std::string>& rows) {
    const size_t width = rows.at(0).size();
    std::string data;
    for (const std::string& row : rows) {
        std::string line((width + 7) / 8, '\0');
        for (size_t x = 0; x < width; ++x)
            if (row[x] == 'X') line[x / 8] = static_cast<char>(line[x / 8] | 0x80 >> (x % 8));
        data += line;
    }
    m.read(";A:CC=65;A:CW=" + std::to_string(width) + ";A:CH=" + std::to_string(rows.size()) +
               ";A:DF=1;G;ET",
           data);
    ASSERT_EQ(m.program.chars.ws.cw, width);
}

struct GlyphCase {
    const char* name;
    std::vector<std::string> rows;
    std::string whole;    // OG: every dot
    std::string cropped;  // OI: the ink box's dots
    int32_t box[4];       // VI: left, top, width, height
};

class GlyphBits : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphBits, PacksRowsWithoutPaddingAndCountsTheBytes) {
    const GlyphCase& c = GetParam();
    RunModel m;
    draw(m, c.rows);
    EXPECT_EQ(m.write(";OG:NB;ET"), c.whole);
    EXPECT_EQ(m.value("NB"), static_cast<int32_t>(c.whole.size()));
    EXPECT_EQ(m.write(";VI:BX,BY,BW,BH;OI:NC;ET"), c.cropped);
    EXPECT_EQ(m.value("NC"), static_cast<int32_t>(c.cropped.size()));
    EXPECT_EQ(m.value("BX"), c.box[0]);
    EXPECT_EQ(m.value("BY"), c.box[1]);
    EXPECT_EQ(m.value("BW"), c.box[2]);
    EXPECT_EQ(m.value("BH"), c.box[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphBits,
    testing::Values(
        GlyphCase{"WidthOne", {"X", ".", "X"}, bytes({0xA0}), bytes({0xA0}), {0, 0, 1, 3}},
        // 3 x 3: nine bits run over into a second byte; the box drops the clear
        // first column and last row.
        GlyphCase{
            "WidthThree", {".XX", ".X.", "..."}, bytes({0x68, 0x00}), bytes({0xE0}), {1, 0, 2, 2}},
        GlyphCase{"EmptyGlyph", {"........", "........"}, bytes({0, 0}), "", {0, 0, 0, 0}},
        // 40 dots a row: wider than a 32-bit value.
        GlyphCase{"Width40",
                  {"X......................................X"},
                  bytes({0x80, 0, 0, 0, 0x01}),
                  bytes({0x80, 0, 0, 0, 0x01}),
                  {0, 0, 40, 1}},
        GlyphCase{"BoxInside",
                  {"........", "...XX...", "...X....", "........"},
                  bytes({0, 0x18, 0x10, 0}),
                  bytes({0xE0}),
                  {3, 1, 2, 2}}),
    [](const testing::TestParamInfo<GlyphCase>& param) { return param.param.name; });

TEST(DotStatement, ReadsEachDotAndZeroOutsideTheCharacter) {
    RunModel m;
    draw(m, {"X.........", ".........X"});  // 10 wide: the row's padding bits are clear
    m.write(";VD:A1,0,0;VD:A2,1,0;VD:A3,9,1;VD:A4,10,1;VD:A5,-1,0;VD:A6,0,2;VD:A7;ET");
    EXPECT_EQ(m.value("A1"), 1);
    EXPECT_EQ(m.value("A2"), 0);
    EXPECT_EQ(m.value("A3"), 1);
    EXPECT_EQ(m.value("A4"), 0);  // column CW
    EXPECT_EQ(m.value("A5"), 0);
    EXPECT_EQ(m.value("A6"), 0);  // row CH
    EXPECT_EQ(m.value("A7"), 1);  // no column or row: dot (0, 0)
}

TEST(GlyphBits, LeastSignificantFirstPutsTheLeftmostDotInBitZero) {
    RunModel m;
    draw(m, {"X.........", ".........X"});
    EXPECT_EQ(m.write(";OL;OG:NB;ET"), bytes({0x01, 0x00, 0x08}));
}

// A working set whose CW and CH were changed without a conversion no longer lays out
// the bitmap: V and O see no dots rather than scanning 60000 x 60000 of them.
TEST(DotStatement, AFormatThatNoLongerLaysOutTheBitmapShowsNoDots) {
    RunModel m;
    draw(m, {"XX", "XX"});
    m.program.chars.ws.cw = 60000;
    m.program.chars.ws.ch = 60000;
    EXPECT_EQ(m.write(";VD:DT,0,0;VI:BX,BY,BW,BH;OG:NB;OI:NC;ET"), "");
    EXPECT_EQ(m.value("DT"), 0);
    EXPECT_EQ(m.value("BW"), 0);
    EXPECT_EQ(m.value("NB"), 0);
    EXPECT_EQ(m.value("NC"), 0);
}

TEST(DotStatement, WorksInReadingRunsOnTheCharacterJustRead) {
    RunModel m;
    m.read(";A:CC=1;A:CW=8;A:CH=1;G;VD:DT,7,0;VI:BX,BY,BW,BH;ET", bytes({0x01}));
    EXPECT_EQ(m.value("DT"), 1);
    EXPECT_EQ(m.value("BX"), 7);
    EXPECT_EQ(m.value("BW"), 1);
}

struct FieldCase {
    const char* text;
    std::string written;
};

class BitFields : public testing::TestWithParam<FieldCase> {};

TEST_P(BitFields, WriteMostSignificantBitFirstAndFlushToTheByte) {
    RunModel m;
    EXPECT_EQ(m.write(GetParam().text), GetParam().written) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitFields,
    testing::Values(FieldCase{";OB:3,5;OB:5,1;ET", bytes({0xA1})},
                    FieldCase{";OB:12,2748;OE;ET", bytes({0xAB, 0xC0})},
                    FieldCase{";OB:32,-1;ET", bytes({0xFF, 0xFF, 0xFF, 0xFF})},
                    FieldCase{";OB:40,1;ET", bytes({0, 0, 0, 1})},  // counts as 32
                    FieldCase{";OB:0,1;OB:-3,1;OE;ET", ""},
                    FieldCase{";OB:3,1;ET", ""},  // no flush: the partial byte stays
                    FieldCase{";OB:1,1;OE;OE;ET", bytes({0x80})},
                    FieldCase{";OBC:8,65;OBC:4,4;OEC;ET", "65,64,"},
                    FieldCase{";OBD:8,1;OBD:8,255;ET", "1 255 "},
                    FieldCase{";OBH:16,43981;ET", "ABCD"},
                    FieldCase{";OBB:4,15;OEB;ET", "11110000"},
                    // OL: each value's lowest bit first, into a byte from bit 0 up.
                    FieldCase{";OL;OB:3,5;OB:5,1;ET", bytes({0x0D})},
                    FieldCase{";OL;OB:3,6;OE;OM;OB:3,6;OE;ET", bytes({0x06, 0xC0})},
                    FieldCase{";OL;OB:12,2748;OE;ET", bytes({0xBC, 0x0A})},
                    // Z writes nothing: a stream is measured before it is written.
                    FieldCase{";OBZ:16,1;OEZ:NB;U:NB;ET", bytes({2})}));

TEST(BitFields, TheCountIsOfTheBytesSinceTheLastFlush) {
    RunModel m;
    m.write(";OB:20,0;OE:N1;OB:8,0;OE:N2;OE:N3;ET");
    EXPECT_EQ(m.value("N1"), 3);
    EXPECT_EQ(m.value("N2"), 1);
    EXPECT_EQ(m.value("N3"), 0);
}

TEST(BitFields, ReadingRunsPassThemOverAndPrintingRunsPrint) {
    RunModel m;
    m.read(";OB:8,65;OE:NB;ET", "");
    EXPECT_FALSE(config_test::has_numeric(m, "NB"));
    RunModel p;
    streams::begin_printer_operation(p.program);
    p.run(";OB:8,65;OB:4,4;OE;ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(p.printed(), "A@");
}

TEST(BitFields, EveryRunStartsWithAnEmptyWriter) {
    RunModel m;
    m.write(";OL;OB:4,15;ET");  // left pending, and least significant first
    EXPECT_EQ(m.write(";OB:4,1;OE;ET"), bytes({0x10}));
}

}  // namespace
