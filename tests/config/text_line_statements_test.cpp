// The "%" statements: a line's keyword (%W), its decimal numbers (%D), the rest of a
// line (%L) and rows of hexadecimal digits (%R), read and written, and against the
// statement loops bdf.cfg ran before them.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "streams/output_sink.h"

namespace {

using config::RunKind;
using config_test::bytes;
using config_test::RunModel;

std::string case_name(const char* what) {
    std::string name;
    for (const char* p = what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

// The end of the data: the file's size, less a final end-of-file mark. Past it the
// loops before %L stood one or more bytes beyond, which reads the same.
int32_t data_end(const std::string& input) {
    return static_cast<int32_t>(input.size() - (!input.empty() && input.back() == '\x1a' ? 1 : 0));
}

// ---- %W ------------------------------------------------------------------------------

struct WordCase {
    const char* what;
    const char* words;
    std::string input;
    int32_t found;
    int32_t position;  // FP after the statement
};

class Word : public testing::TestWithParam<WordCase> {};

TEST_P(Word, TellsTheWordTheInputBeginsWith) {
    const WordCase& c = GetParam();
    RunModel m;
    m.read(std::string(";%W:KW,") + c.words + ";A:PP=FP;ET", c.input);
    EXPECT_EQ(m.value("KW"), c.found);
    EXPECT_EQ(m.value("PP"), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Word,
    testing::Values(WordCase{"the first that matches", R"("B","BI","BITMAP")", "BITMAP\n", 1, 1},
                    WordCase{"a later word", R"("BB","BI")", "BITMAP\n", 2, 2},
                    WordCase{"any character", R"("ST??TC")", "STARTCHAR A\n", 1, 6},
                    WordCase{"any character is a line feed too", R"("BB?")", "BB\n8", 1, 3},
                    WordCase{"none: the input stays", R"("BB","BI")", "ENDCHAR\n", 0, 0},
                    WordCase{"capitals differ", R"("bb")", "BB\n", 0, 0},
                    WordCase{"a word beyond the end", R"("ENDFONT")", "ENDF", 0, 0},
                    WordCase{"the end of the file", R"("A")", "", -1, 0},
                    WordCase{"no word", "", "A\n", 0, 0},
                    WordCase{"an empty word", R"("")", "A\n", 1, 0}),
    [](const testing::TestParamInfo<WordCase>& param_info) {
        return case_name(param_info.param.what);
    });

TEST(Word, AtTheEndOfTheFileItIsMinusOneAfterTheLastLine) {
    RunModel m;
    m.read(";%L;%W:KW,\"X\";ET", "line\n");
    EXPECT_EQ(m.value("KW"), -1);
}

// ---- %D reading ------------------------------------------------------------------------

struct NumbersCase {
    const char* what;
    int names;
    std::string input;
    int32_t count;
    std::vector<int32_t> values;  // N1 to N4
    int32_t position;
};

class Numbers : public testing::TestWithParam<NumbersCase> {};

const char* const kNames[] = {"N1", "N2", "N3", "N4"};

std::string numbers_statement(int names) {
    std::string statement = "%D:NC";
    for (int i = 0; i < names; ++i) statement += std::string(",") + kNames[i];
    return statement;
}

TEST_P(Numbers, ReadsTheLinesNumbersAndPassesOverTheRest) {
    const NumbersCase& c = GetParam();
    RunModel m;
    // Values before the statement: a name the line gives no number gets 0.
    m.read(";A:N1=9;A:N2=9;A:N3=9;A:N4=9;" + numbers_statement(c.names) + ";A:PP=FP;ET", c.input);
    EXPECT_EQ(m.value("NC"), c.count);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.value(kNames[i]), i < c.names ? c.values[size_t(i)] : 9) << kNames[i];
    EXPECT_EQ(m.value("PP"), c.position);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Numbers,
    testing::Values(NumbersCase{"four", 4, "8 16 0 -2\nBITMAP\n", 4, {8, 16, 0, -2}, 10},
                    NumbersCase{"fewer than names", 2, "7\nX\n", 1, {7, 0}, 2},
                    NumbersCase{"blanks tabs and CR LF", 2, " \t5\t-6 \r\nX", 2, {5, -6}, 9},
                    NumbersCase{"more than names", 2, "1 2 3\nX", 2, {1, 2}, 6},
                    NumbersCase{
                        "a character that is none ends them", 3, "5 x 6\n", 1, {5, 0, 0}, 6},
                    NumbersCase{"a minus alone", 2, "- 5\n", 0, {0, 0}, 4},
                    NumbersCase{"a minus right after a number", 2, "7-3\n", 2, {7, -3}, 4},
                    // D reads nine digits: the tenth begins the next number.
                    NumbersCase{"ten digits", 2, "1234567890\n", 2, {123456789, 0}, 11},
                    NumbersCase{"the end of the file", 2, "12", 1, {12, 0}, 2},
                    NumbersCase{"an empty line", 1, "\n5\n", 0, {0}, 1},
                    NumbersCase{"no names", 0, "5 6\nX", 0, {}, 4}),
    [](const testing::TestParamInfo<NumbersCase>& param_info) {
        return case_name(param_info.param.what);
    });

// The subroutine bdf.cfg read its numbers with before %D (the last number in N4, the
// one before it in N3, ...), and the loop that passed over the rest of the line.
const char* const kNumbersBefore =
    "A:NC=0;A:N1=0;A:N2=0;A:N3=0;A:N4=0;"
    "L81;J89,NC,GE,NW;"
    "L82;J89,FP,GE,FS;U:SC;J82,SC,EQ,32;J82,SC,EQ,9;A:SN=1;J83,SC,NE,45;A:SN=-1;U:SC;"
    "L83;J88,SC,LT,48;J88,SC,GT,57;P:FP-1;D:NV;"
    "A:N1=N2;A:N2=N3;A:N3=N4;A:N4=NV*SN;A:NC=NC+1;J81,0,EQ,0;"
    "L88;P:FP-1;"
    "L89;A:NP=FP;"
    "L64;Q:LN,10,127;J65,LN,LT,127;J64,FP,LT,FS;L65;U:C1;";

std::string random_number_line(std::mt19937& random) {
    const char* const pieces[] = {" ", "\t", "-", "x", "\r", "  ", "--", "\x1a"};
    std::string line;
    const int count = static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) {
        if (random() % 2 == 0) {
            const int digits = static_cast<int>(random() % 12) + 1;
            for (int d = 0; d < digits; ++d) line += static_cast<char>('0' + random() % 10);
        } else {
            line += pieces[random() % std::size(pieces)];
        }
    }
    if (random() % 8 != 0) line += '\n';
    if (random() % 3 == 0) line += std::string(static_cast<size_t>(random() % 200), 'y') + "\n";
    return line + "7 8\n";
}

TEST(Numbers, ReadAsTheSubroutineBeforeReadThem) {
    std::mt19937 random(26);
    for (int round = 0; round < 600; ++round) {
        const int names = static_cast<int>(random() % 4) + 1;
        const std::string input = random_number_line(random);
        RunModel before, now;
        before.program.config.run.statement_budget = 100000;
        before.input(input);
        before.run_section(
            "N;E;KI;A:NW=" + std::to_string(names) + ";" + kNumbersBefore + "A:PP=FP;ET",
            config::Section::kI, 'T', RunKind::kReading);
        now.read(";" + numbers_statement(names) + ";A:PP=FP;ET", input);
        RunModel where;  // %N: the input where the numbers end
        std::string at_end = numbers_statement(names);
        at_end[1] = 'N';
        where.read(";" + at_end + ";A:NP=FP;ET", input);
        SCOPED_TRACE(testing::Message() << names << " names on \"" << input << "\"");
        ASSERT_GT(before.program.config.run.statement_budget, 0);
        const int32_t count = now.value("NC");
        EXPECT_EQ(count, before.value("NC"));
        // Before: the numbers end in N4; now they begin in N1.
        for (int32_t i = 0; i < count; ++i)
            EXPECT_EQ(now.value(kNames[i]), before.value(kNames[4 - count + i]));
        const int32_t end = data_end(input);
        EXPECT_EQ(std::min(now.value("PP"), end), std::min(before.value("PP"), end));
        EXPECT_EQ(where.value("NC"), count);
        EXPECT_EQ(where.value("NP"), before.value("NP"));
    }
}

// ---- %L ------------------------------------------------------------------------------------

TEST(Line, PassesOverTheRestOfTheLineWithItsLineFeed) {
    struct Case {
        std::string input;
        int32_t position;
    };
    const Case cases[] = {{"abc\ndef\n", 4},
                          {"\nX", 1},
                          {"abc", 3},
                          {"ab\x1a", 3},  // the mark too: a loop of lines reaches the end
                          {std::string(300, 'x') + "\nX", 301},
                          {"", 0}};
    for (const Case& c : cases) {
        RunModel m;
        m.read(";%L;A:PP=FP;ET", c.input);
        EXPECT_EQ(m.value("PP"), c.position) << c.input;
    }
}

// ---- %R reading ------------------------------------------------------------------------

// The rows loop of GR that bdf.cfg ran before %R.
const char* const kRowsWithGr =
    "A:RR=0;L87;J86,RR,GE,CH;GR:RR*BR,BR;J86,DC,LE,RR*BR;A:RR=RR+1;J87,0,EQ,0;L86;";

std::string rows_configuration(int cw, int ch, const std::string& rows) {
    return "N;E;KI;A:CC=65;A:CW=" + std::to_string(cw) + ";A:CH=" + std::to_string(ch) +
           ";A:DF=1;A:BR=CW+7/8;GH:0,0;" + rows + ";A:PP=FP;ET";
}

// DC as the record of the current character keeps it; -1 when there is none.
int32_t record_data_count(RunModel& m) {
    const charstore::CharacterEntry* entry =
        charstore::find_entry(m.program.chars.table, charstore::current_code(m.program.chars.ws));
    return entry == nullptr ? -1 : charstore::read_header(*entry).dc;
}

TEST(Rows, ReadTheRowsAsTheLoopOfGrBefore) {
    std::mt19937 random(2027);
    for (int round = 0; round < 400; ++round) {
        const int cw = static_cast<int>(random() % 20) + 1;
        const int ch = static_cast<int>(random() % 5) + 1;
        // Now and then fewer or more rows than the bitmap holds, or a wrong row width.
        const int rows = random() % 5 == 0 ? static_cast<int>(random() % 8) : ch;
        const std::string width = random() % 6 == 0 ? std::to_string(random() % 4) : "BR";
        const std::string input = configtest::random_bitmap_lines(random, (cw + 7) / 8, rows);
        std::string loop = kRowsWithGr;
        loop.replace(loop.find("RR,GE,CH"), 8, "RR,GE," + std::to_string(rows));
        while (loop.find("BR") != std::string::npos) loop.replace(loop.find("BR"), 2, "QB");
        RunModel before, now;
        before.program.config.run.statement_budget = 100000;
        before.input(input);
        before.run_section(rows_configuration(cw, ch, "A:QB=" + width + ";" + loop),
                           config::Section::kI, 'T', RunKind::kReading);
        now.input(input);
        now.run_section(rows_configuration(cw, ch, "%R:" + std::to_string(rows) + "," + width),
                        config::Section::kI, 'T', RunKind::kReading);
        SCOPED_TRACE(testing::Message() << cw << " x " << ch << ", " << rows << " rows of " << width
                                        << " on \"" << input << "\"");
        ASSERT_GT(before.program.config.run.statement_budget, 0);
        EXPECT_EQ(now.bitmap(), before.bitmap());
        EXPECT_EQ(now.value("DC"), before.value("DC"));
        EXPECT_EQ(now.value("PP"), before.value("PP"));
        EXPECT_EQ(record_data_count(now), now.value("DC"));  // the record keeps it too
    }
}

// ---- Saving ------------------------------------------------------------------------------

// The character of code 65 made current, then the statements.
std::string with_character(const std::string& statements) {
    return ";A:CC=65;C;" + statements + ";ET";
}

TEST(Saving, WritesLinesOfNumbersAndRows) {
    struct Case {
        const char* statements;
        const char* written;
    };
    const Case cases[] = {
        {"%D:\"BBX\",CW,CH,0,-2", "BBX 12 2 0 -2\n"},
        {"%D:1,2", "1 2\n"},
        {"%D:\"BITMAP\"", "BITMAP\n"},
        {"%D:", "\n"},
        {"%D:\"\",5", "5\n"},
        {"%N:\"SIZE\",16,72", "SIZE 16 72"},
        {"%R:CH,CW+7/8", "ABC0\n1234\n"},
        {"%R:CH,1", "AB\nC0\n"},
        {"%R:3,2", "ABC0\n1234\n\n"},  // a row beyond the bitmap: an empty line
        {"%R:0,2", ""},
        {"%R:-1,2", ""},
        {"%R:2,0", "\n\n"},
        {"%W:KW,\"A\";%L;U:66", "B"},  // saving passes %W and %L over
    };
    for (const Case& c : cases) {
        RunModel m;  // 12 dots wide and 2 rows high: AB C0, 12 34
        m.read(";A:CC=65;A:CW=12;A:CH=2;A:DF=1;G;ET", bytes({0xAB, 0xC0, 0x12, 0x34}));
        EXPECT_EQ(m.write(with_character(c.statements)), c.written) << c.statements;
    }
}

// A row count no character has writes the rows a character can have, and a run
// that wrote too much so stops after the statement.
TEST(Saving, RowsStopAtTheMostACharacterHas) {
    RunModel m;
    m.read(";A:CC=65;A:CW=8;A:CH=1;A:DF=1;GH;ET", "5A");
    m.program.config.run.write_limit = 100;
    m.keys("<Enter>");  // the pause after the run was stopped
    const std::string written = m.write(with_character("%R:2000000000,1;U:66"));
    EXPECT_EQ(written, "5A\n" + std::string(65534, '\n'));
}

TEST(Saving, RowsOfADownloadGoToThePrinter) {
    RunModel m;
    m.read(";A:CC=65;A:CW=8;A:CH=1;A:DF=1;GH;ET", "5A");
    streams::begin_printer_operation(m.program);
    m.run(";A:CC=65;C;%R:1,1;%D:\"END\";EP", 'P', RunKind::kPrinting);
    EXPECT_EQ(m.printed(), "5A\nEND\n");
}

// ---- bdf.cfg's glyph lines ------------------------------------------------------------

// The glyph block of `name` in a BDF text, from STARTCHAR to ENDCHAR.
std::string glyph_block(const std::string& bdf, const std::string& name) {
    const size_t start = bdf.find("STARTCHAR " + name + "\n");
    if (start == std::string::npos) return "(none)";
    return bdf.substr(start, bdf.find("ENDCHAR\n", start) + 8 - start);
}

// What a glyph's missing lines give (the font's box, the cell width as advance,
// SWIDTH from the advance), a glyph no character holds between two that are read,
// and a glyph without a code: loaded, then saved with bdf.cfg again.
TEST(BdfGlyphLines, MissingLinesTooLargeBoxesAndUncodedGlyphs) {
    const std::string bdf =
        "STARTFONT 2.1\nFONTBOUNDINGBOX 8 8 0 -1\nSTARTPROPERTIES 2\nFONT_ASCENT 7\n"
        "FONT_DESCENT 1\nENDPROPERTIES\nCHARS 5\n"
        "STARTCHAR nobox\nENCODING 65\nDWIDTH 5\nBITMAP\nFF\n81\nENDCHAR\n"
        "STARTCHAR small\nENCODING 66\nSWIDTH 300 7\nBBX 4 2 1 0\nBITMAP\nF0\n90\nENDCHAR\n"
        "STARTCHAR huge\nENCODING 67\nBBX 70000 1 0 0\nBITMAP\nFF\nENDCHAR\n"
        "STARTCHAR after\nENCODING 68\nBBX 8 1 0 0\nBITMAP\n3C\nENDCHAR\n"
        "STARTCHAR uncoded\nENCODING -1\nBBX 8 1 0 0\nBITMAP\n18\nENDCHAR\nENDFONT\n";
    const std::string cfg = config_test::compact_shipped("bdf.cfg");
    RunModel m;
    m.keys("<Enter>");  // the pause after "Glyphs left out, ..."
    m.input(bdf);
    m.run_section(cfg, config::Section::kI, 'T', RunKind::kReading);
    EXPECT_EQ(m.value("SK"), 1);
    EXPECT_EQ(m.program.chars.font.uncoded.size(), 1u);
    m.output();
    m.run_section(cfg, config::Section::kO, 'T', RunKind::kWriting);
    const std::string saved = m.written();
    EXPECT_EQ(glyph_block(saved, "nobox"),
              "STARTCHAR nobox\nENCODING 65\nSWIDTH 625 0\nDWIDTH 5 0\nBBX 8 8 0 -1\nBITMAP\n"
              "FF\n81\n00\n00\n00\n00\n00\n00\nENDCHAR\n");
    EXPECT_EQ(glyph_block(saved, "small"),
              "STARTCHAR small\nENCODING 66\nSWIDTH 300 7\nDWIDTH 8 0\nBBX 4 2 1 0\nBITMAP\n"
              "F0\n90\nENDCHAR\n");
    EXPECT_EQ(glyph_block(saved, "huge"), "(none)");
    EXPECT_EQ(glyph_block(saved, "after"),
              "STARTCHAR after\nENCODING 68\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\n"
              "3C\nENDCHAR\n");
    EXPECT_EQ(glyph_block(saved, "uncoded"),
              "STARTCHAR uncoded\nENCODING -1\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\n"
              "18\nENDCHAR\n");
}

// A FONTBOUNDINGBOX of fewer than four numbers keeps its last one as the y-offset
// and those before it before, as the subroutine bdf.cfg read it with did: "8 9 -2"
// without FONT_ASCENT gives an ascent of 9 - 2 and a descent of 2.
TEST(BdfGlyphLines, AShortFontBoundingBoxEndsInItsYOffset) {
    RunModel m;
    m.input(
        "STARTFONT 2.1\nFONTBOUNDINGBOX 8 9 -2\nCHARS 1\n"
        "STARTCHAR x\nENCODING 65\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n");
    m.run_section(config_test::compact_shipped("bdf.cfg"), config::Section::kI, 'T',
                  RunKind::kReading);
    EXPECT_EQ(m.value("HB"), 0);  // no box of four numbers
    EXPECT_EQ(m.value("FH"), 8);
    EXPECT_EQ(m.value("BL"), 5);
}

}  // namespace

// ---- Statements met again ------------------------------------------------------------

// Each run of a statement in a loop matches its own line, and leaves the position
// after the word it matched: after "X", and after the name at the end of the file,
// the next ";" is the one inside the second word, so the statement written there
// runs too; after the second word and the third it does not.
TEST(MetAgain, EachRunMatchesItsLineAndEndsAfterItsWord) {
    RunModel m;
    m.program.config.run.statement_budget = 10000;
    m.input("X\nZ\nX\nQ\nY;A:N1=N1+100\n");
    m.run_section(
        "N;E;KI;A:N1=0;A:N2=0;A:N3=0;"
        "L81;%W:KW,\"X\",\"Y;A:N1=N1+100\",\"Z\";"
        "J82,KW,NE,2;A:N2=N2+1;L82;J83,KW,NE,3;A:N3=N3+1;L83;%L;J81,KW,GE,0;ET",
        config::Section::kI, 'T', RunKind::kReading);
    EXPECT_EQ(m.value("N1"), 300);  // the two lines of X and the end of the file
    EXPECT_EQ(m.value("N2"), 1);
    EXPECT_EQ(m.value("N3"), 1);
    EXPECT_EQ(m.value("KW"), -1);
}

// Another text put in force at the same positions takes its own words, names and
// line, not those of the text before.
TEST(MetAgain, AnotherTextReadsItsOwnForms) {
    RunModel m;
    m.read(";%W:KW,\"AB\";%D:NC,N1,N2;ET", "CD 1\n");
    EXPECT_EQ(m.value("KW"), 0);
    m.read(";%W:KW,\"CD\";%D:NC,N3,N4;ET", "CD 1\n");
    EXPECT_EQ(m.value("KW"), 1);
    EXPECT_EQ(m.value("NC"), 1);
    EXPECT_EQ(m.value("N3"), 1);
    EXPECT_EQ(m.write(";%D:\"AB\",1;ET"), "AB 1\n");
    EXPECT_EQ(m.write(";%N:\"CD\",2;ET"), "CD 2");
}

// The same text read and then written: the statement's names in the one are its
// numbers in the other.
TEST(MetAgain, ReadThenWrittenInTheSameText) {
    RunModel m;
    m.input("7 8\n");
    m.use_text(";%D:NC,N1;ET");
    m.program.config.run.statement_budget = 100;
    config::run_configuration(m.program, 0, 'T', RunKind::kReading);
    EXPECT_EQ(m.value("N1"), 7);
    m.output();
    config::run_configuration(m.program, 0, 'T', RunKind::kWriting);
    EXPECT_EQ(m.written(), "1 7\n");
}

// A line longer than any buffer the statement gathers it in: a text of 200
// characters and 300 numbers, the same bytes in order.
TEST(Saving, ALongLineOfNumbersComesWhole) {
    const std::string text(200, 'T');
    std::string statement = "%D:\"" + text + "\"";
    std::string expected = text;
    for (int i = 0; i < 300; ++i) {
        statement += "," + std::to_string(i * 7919 - 1000000);
        expected += " " + std::to_string(i * 7919 - 1000000);
    }
    RunModel m;
    EXPECT_EQ(m.write(";" + statement + ";ET"), expected + "\n");
}
