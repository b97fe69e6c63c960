// GL and GR: a line of hexadecimal digits into the current character, up to the
// line end, and the readers of bdf.cfg and unifont-hex.cfg that use them.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "charstore/character_table.h"
#include "charstore/code_table.h"
#include "config/compaction.h"
#include "config/variables.h"
#include "random_bitmap_lines.h"
#include "run_fixture.h"

namespace {

using config::RunKind;
using config_test::bytes;
using config_test::RunModel;

int32_t numeric(RunModel& m, const char* name) { return m.value(name); }

// A blank character of code 65, `cw` dots wide and `rows` high, made by G, then the
// statement; PP is the file position after it.
std::string blank_then(int cw, int rows, const std::string& statement) {
    return ";A:CC=65;A:CW=" + std::to_string(cw) + ";A:CH=" + std::to_string(rows) +
           ";A:DF=1;GH:0,0;" + statement + ";A:PP=FP;ET";
}

struct LineCase {
    const char* what;
    const char* statement;
    int cw, rows;
    std::string input;
    std::string bitmap;
    int32_t position;  // FP after the statement
    int32_t dc;
};

class HexLine : public testing::TestWithParam<LineCase> {};

TEST_P(HexLine, FillsTheCurrentCharacterFromOneLine) {
    const LineCase& c = GetParam();
    RunModel m;
    m.read(blank_then(c.cw, c.rows, c.statement), c.input);
    EXPECT_EQ(m.bitmap(), c.bitmap);
    EXPECT_EQ(numeric(m, "PP"), c.position);
    EXPECT_EQ(numeric(m, "DC"), c.dc);
    // The record keeps DC as the working set does.
    const charstore::CharacterEntry* entry = charstore::find_entry(m.program.chars.table, 65);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(charstore::read_header(*entry).dc, c.dc);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HexLine,
    testing::Values(
        LineCase{"two rows", "GL", 8, 2, "0A0B\nFF\n", bytes({0x0A, 0x0B}), 5, 2},
        LineCase{"CR LF", "GL", 8, 2, "0a0B\r\nFF\n", bytes({0x0A, 0x0B}), 6, 2},
        // A short line never reaches into the next one: G with H would take FF.
        LineCase{"short line", "GL", 8, 2, "0A\nFF\n", bytes({0x0A, 0}), 3, 1},
        LineCase{"trailing blank", "GL", 8, 2, "0A \nFF\n", bytes({0x0A, 0}), 4, 1},
        LineCase{"odd digits", "GL", 8, 2, "0A0\n", bytes({0x0A, 0}), 4, 2},
        LineCase{"lone digit then a comma", "GL", 8, 2, "A,B\n", bytes({0xA0, 0xB0}), 4, 2},
        LineCase{"blank between bytes", "GL", 8, 2, "0a b1\n", bytes({0x0A, 0xB1}), 6, 2},
        LineCase{"digits beyond the bitmap", "GL", 8, 2, "0A0B0C0D\nFF", bytes({0x0A, 0x0B}), 9, 2},
        LineCase{"end of the file", "GL", 8, 2, "0A0B", bytes({0x0A, 0x0B}), 4, 2},
        LineCase{"end-of-file mark", "GL", 8, 2, "0A0\x1a", bytes({0x0A, 0}), 3, 2},
        LineCase{"empty line", "GL", 8, 2, "\nFF\n", bytes({0, 0}), 1, 0},
        LineCase{"a row from an offset", "GL:1", 8, 2, "FF0A\n", bytes({0, 0xFF}), 5, 2},
        LineCase{"at most length bytes", "GL:0,1", 8, 2, "0A0B\n", bytes({0x0A, 0}), 5, 1},
        LineCase{"offset beyond the bitmap", "GL:5", 8, 2, "0A0B\nFF\n", bytes({0, 0}), 5, 0},
        LineCase{"a row of 16 dots", "GR:2,2", 16, 2, "ABCD\n", bytes({0, 0, 0xAB, 0xCD}), 5, 4},
        LineCase{"a row of one digit", "GR", 8, 1, "A\r\n", bytes({0xA0}), 3, 1},
        // Lines that are no row: left unread, the character and DC as they were.
        LineCase{"ENDCHAR", "GR", 8, 1, "ENDCHAR\n", bytes({0}), 0, 0},
        LineCase{"digit and blank", "GR", 8, 1, "0 1\n", bytes({0}), 0, 0},
        LineCase{"empty row line", "GR", 8, 1, "\n", bytes({0}), 0, 0},
        LineCase{"no input left", "GR", 8, 1, "", bytes({0}), 0, 0},
        LineCase{"a last digit alone", "GR", 8, 1, "A", bytes({0}), 0, 0},
        LineCase{"only the mark left", "GR", 8, 1, "\x1a", bytes({0}), 0, 0}),
    [](const testing::TestParamInfo<LineCase>& param_info) {
        std::string name;
        for (const char* p = param_info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST(HexLine, WritingRunsAndOpeningStatementsPassItOver) {
    RunModel m;
    EXPECT_EQ(m.write(";A:CC=0;GL;GR:0,1;U:65;ET"), "A");
}

TEST(HexLine, WithoutACharacterNothingIsStoredButTheLineIsRead) {
    RunModel m;
    m.program.chars.ws.bitmap.let_go();
    m.read(";GL;A:PP=FP;ET", "0A0B\nFF\n");
    EXPECT_EQ(numeric(m, "PP"), 5);
}

// The rows loop bdf.cfg ran before GR, statement by statement, against the loop
// with GR: the same bitmap and the same place in the file on rows of any length,
// CR LF, lines that are no row, an end of file inside the bitmap and an end-of-file
// mark. (Rows whose digits end before their blanks are not among them: that loop
// took the rest of such a row from the next line.)
const char* const kRowsBefore =
    "L87;J86,RR,GE,CH;J86,FP,GE,FS;A:LS=FP;U:C1;"
    "J90,C1,LT,48;J91,C1,LE,57;J90,C1,LT,65;J91,C1,LE,70;J90,C1,LT,97;J91,C1,LE,102;"
    "L90;P:LS;J86,0,EQ,0;"
    "L91;U:C2;J92,C2,EQ,10;J92,C2,EQ,13;J90,C2,LT,48;J92,C2,LE,57;J90,C2,LT,65;J92,C2,LE,70;"
    "J90,C2,LT,97;J90,C2,GT,102;"
    "L92;P:LS;Q:LN,10,127;A:LL=LN;"
    "L93;J94,LN,LT,127;J94,FP,GE,FS;Q:LN,10,127;A:LL=LL+LN;J93,0,EQ,0;"
    "L94;A:NX=FP+1;P:FP-1;U:LC;J95,LC,NE,13;A:LL=LL-1;"
    "L95;A:NB=LL+1/2;J96,NB,LE,BR;A:NB=BR;"
    "L96;P:LS;GH:RR*BR,NB;P:NX;A:RR=RR+1;J87,0,EQ,0;";
const char* const kRowsWithGr =
    "L87;J86,RR,GE,CH;GR:RR*BR,BR;J86,DC,LE,RR*BR;A:RR=RR+1;J87,0,EQ,0;";

std::string rows_configuration(int cw, int ch, const char* loop) {
    return "N;E;KI;A:CC=65;A:CW=" + std::to_string(cw) + ";A:CH=" + std::to_string(ch) +
           ";A:DF=1;A:BR=CW+7/8;GH:0,0;A:RR=0;" + loop + "L86;A:PP=FP;ET";
}

TEST(HexLine, GrReadsTheRowsOfABdfBitmapAsTheLoopBeforeIt) {
    std::mt19937 random(2026);
    for (int round = 0; round < 400; ++round) {
        const int cw = static_cast<int>(random() % 20) + 1;
        const int ch = static_cast<int>(random() % 5) + 1;
        const std::string input = configtest::random_bitmap_lines(random, (cw + 7) / 8, ch);
        RunModel before, now;
        before.program.config.run.statement_budget = 100000;
        now.program.config.run.statement_budget = 100000;
        before.input(input);
        before.run_section(rows_configuration(cw, ch, kRowsBefore), config::Section::kI, 'T',
                           RunKind::kReading);
        now.input(input);
        now.run_section(rows_configuration(cw, ch, kRowsWithGr), config::Section::kI, 'T',
                        RunKind::kReading);
        SCOPED_TRACE(testing::Message() << cw << " x " << ch << " on \"" << input << "\"");
        EXPECT_GT(before.program.config.run.statement_budget, 0);
        EXPECT_GT(now.program.config.run.statement_budget, 0);
        EXPECT_EQ(now.bitmap(), before.bitmap());
        // Past the end of the data the loop before stood one or more bytes beyond it.
        const int32_t data_end =
            static_cast<int32_t>(input.size() - (!input.empty() && input.back() == '\x1a' ? 1 : 0));
        EXPECT_EQ(std::min(numeric(now, "PP"), data_end),
                  std::min(numeric(before, "PP"), data_end));
    }
}

// ---- The shipped readers --------------------------------------------------------------

bool has(RunModel& m, charstore::Code code) {
    return charstore::has_character(m.program.chars, code);
}

std::string bitmap_of(RunModel& m, charstore::Code code) {
    const charstore::CharacterEntry* entry = charstore::find_entry(m.program.chars.table, code);
    if (entry == nullptr || !entry->record) return "(none)";
    const uint8_t* data = entry->record.data() + charstore::kHeaderSize;
    return {reinterpret_cast<const char*>(data), entry->record.size() - charstore::kHeaderSize};
}

// A .hex line of too few digits gives clear dots for the rest of its glyph instead
// of the digits of the line after it; the glyph after it is read as it stands.
TEST(HexLine, UnifontHexShortLinesStopAtTheirEnd) {
    RunModel m;
    m.input("0041:" + std::string(30, 'F') + "\n0042:" + std::string(32, '1') + "\n");
    m.run_section(config_test::compact_shipped("unifont-hex.cfg"), config::Section::kI, 'T',
                  RunKind::kReading);
    EXPECT_EQ(bitmap_of(m, 0x41), std::string(15, '\xFF') + std::string(1, '\0'));
    EXPECT_EQ(bitmap_of(m, 0x42), std::string(16, '\x11'));
}

// An over-long last line without a line end is read up to its 64th digit, as every
// other line: what follows in it makes no glyph of its own.
TEST(HexLine, UnifontHexOverlongLastLineMakesNoGlyphOfItsRest) {
    RunModel m;
    m.keys("<Enter>");  // the pause after "Lines longer than a glyph ..."
    m.input("0041:" + std::string(64, 'F') + "0042:" + std::string(32, 'A'));
    m.run_section(config_test::compact_shipped("unifont-hex.cfg"), config::Section::kI, 'T',
                  RunKind::kReading);
    EXPECT_EQ(bitmap_of(m, 0x41), std::string(32, '\xFF'));
    EXPECT_FALSE(has(m, 0x42));
    EXPECT_EQ(numeric(m, "XL"), 1);
}

// bdf.cfg's rows: CR LF, a row shorter and one longer than the glyph, odd digits, a
// bitmap cut short by ENDCHAR, and a row with blanks after its digits.
TEST(HexLine, BdfRowsOfEveryShape) {
    const std::string glyph_head = "ENCODING 65\nBBX 12 6 0 0\nBITMAP\n";
    RunModel m;
    m.input(
        "STARTFONT 2.1\r\nFONTBOUNDINGBOX 12 6 0 0\r\nSTARTPROPERTIES 2\r\n"
        "FONT_ASCENT 6\r\nFONT_DESCENT 0\r\nENDPROPERTIES\r\nCHARS 2\r\n"
        "STARTCHAR A\r\n" +
        glyph_head +
        "ABC0\r\nAB\r\n12345678\r\nFFF\r\n0F \r\n0F0F\r\nENDCHAR\r\n"
        "STARTCHAR B\nENCODING 66\nBBX 12 6 0 0\nBITMAP\nFFF0\nENDCHAR\nENDFONT\n");
    m.run_section(config_test::compact_shipped("bdf.cfg"), config::Section::kI, 'T',
                  RunKind::kReading);
    EXPECT_EQ(bitmap_of(m, 65),
              bytes({0xAB, 0xC0, 0xAB, 0, 0x12, 0x34, 0xFF, 0xF0, 0x0F, 0, 0x0F, 0x0F}));
    EXPECT_EQ(bitmap_of(m, 66), bytes({0xFF, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
