// The data statements U S W I H D B Q Y G: configuration text and input bytes in,
// variables, characters and output bytes out.
#include "config/data_statements.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "charstore/conversions.h"
#include "config/encodings.h"
#include "run_fixture.h"

namespace {

using config::RunKind;
using config_test::bytes;
using config_test::RunModel;

// ---- Reading numbers ----------------------------------------------------------

struct ReadCase {
    const char* text;
    std::string input;
    int32_t value;  // of XX
    int32_t next;   // input position afterwards
};

class ReadNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, StoresTheValueAndLeavesTheInputAfterIt) {
    const ReadCase& c = GetParam();
    RunModel m;
    m.read(c.text, c.input);
    EXPECT_EQ(m.value("XX"), c.value) << c.text;
    EXPECT_EQ(streams::input_position(m.program), c.next) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNumber,
    testing::Values(
        ReadCase{";W:XX;ET", bytes({0x12, 0x34, 0}), 4660, 2},
        ReadCase{";WS:XX;ET", bytes({0x12, 0x34, 0}), 13330, 2},
        ReadCase{";I:XX;ET", bytes({0xFF, 0xFE, 0}), 65534, 2},
        ReadCase{";IS:XX;ET", bytes({0xFE, 0xFF, 0}), -2, 2},
        ReadCase{";W:XX;ET", bytes({0xFE, 0xFF}), 65279, 2},
        ReadCase{";S:XX;ET", bytes({0x80}), -128, 1}, ReadCase{";U:XX;ET", bytes({0x80}), 128, 1},
        ReadCase{";U:XX;ET", "", 0, 1},                  // past the end: 0
        ReadCase{";W:XX;ET", bytes({0x7F}), 0x7F00, 2},  // the missing byte is 0
        // Text numbers: the character that ends a number is given back.
        ReadCase{";H2:XX;ET", "x7F;\r\n", 127, 3}, ReadCase{";H:XX;ET", "12345\r\n", 0x1234, 4},
        ReadCase{";H:XX;ET", "ab,\r\n", 0xAB, 2}, ReadCase{";HS:XX;ET", "1234\r\n", 0x3412, 4},
        ReadCase{";H:XX;ET", "..\r\n", 0, 4},         // no digit before the end
        ReadCase{";D2:XX;ET", " 12345\r\n", 123, 4},  // ended by the count
        ReadCase{";D2:XX;ET", "7,\r\n", 7, 1},
        ReadCase{";D:XX;ET", "ab-42;\r\n", 42, 5},             // no sign
        ReadCase{";D0:XX;ET", "98\r\n", 9, 1},                 // D0 reads one digit
        ReadCase{";D9:XX;ET", "4294967297\r\n", 1, 10},        // 32 bits wrap
        ReadCase{";D:XX;ET", "1234567890\r\n", 123456789, 9},  // 8 + 1 digits
        ReadCase{";B8:XX;ET", "1010;\r\n", 10, 4},
        ReadCase{";B12:XX;ET", "11111111111111\r\n", 8191, 13},  // 12 + 1 bits
        ReadCase{";B:XX;ET", "x0000000100000000\r\n", 256, 17},
        ReadCase{";BS:XX;ET", "0000000100000000\r\n", 1, 16},
        // The file's last byte is data; a final 1Ah is not. What ends a number is
        // given back even when it was the last byte, except by H.
        ReadCase{";H2:XX;ET", "7F", 127, 2}, ReadCase{";H:XX;ET", "41;", 0x41, 3},
        ReadCase{";H:XX;ET", "41;\x1a", 0x41, 3}, ReadCase{";H:XX;ET", "41\x1a", 0x41, 2},
        ReadCase{";D:XX;ET", "123", 123, 3}, ReadCase{";D:XX;ET", "123\x1a", 123, 3},
        ReadCase{";D:XX;ET", "12,", 12, 2}, ReadCase{";D:XX;ET", "12\r\n\x1a", 12, 2},
        ReadCase{";D:XX;ET", ",,\r\n", 0, 4},  // no digit: all passed over, none given back
        ReadCase{";B:XX;ET", "101", 5, 3}, ReadCase{";B:XX;ET", "101;", 5, 3},
        ReadCase{";B:XX;ET", "101;\x1a", 5, 3},
        // The description after the target is taken, the value is not disturbed.
        ReadCase{";U:XX,\"Byte\";ET", bytes({7}), 7, 1}));

TEST(ReadNumber, SetsTheDescription) {
    RunModel m;
    m.read(";W:XX,\"Cell width\";ET", bytes({0, 9}));
    ASSERT_EQ(m.value("XX"), 9);
    const auto& v = m.program.config.numeric[m.program.config.last_slot_found];
    EXPECT_EQ(config::text_of(m.program.config, v.description), "Cell width");
}

TEST(ReadNumber, ReadsIntoPredefinedVariables) {
    RunModel m;
    m.read(";W:FW;U:CW;ET", bytes({0x01, 0x02, 0x30}));
    EXPECT_EQ(m.value("FW"), 258);
    EXPECT_EQ(m.value("CW"), 48);
}

// ---- Reading texts ------------------------------------------------------------

TEST(ReadText, StopsBeforeTheTerminatorAndLeavesItToBeRead) {
    RunModel m;
    m.read(";Q:S1,13,40;U:XX;ET", "Name\rrest");
    EXPECT_EQ(m.string_value("S1"), "Name");
    EXPECT_EQ(m.value("XX"), 13);
}

TEST(ReadText, StopsAtTheMaximum) {
    RunModel m;
    m.read(";Q:S1,13,40;ET", std::string(50, 'a') + "\r");
    EXPECT_EQ(m.string_value("S1"), std::string(40, 'a'));
}

TEST(ReadText, WithoutTerminatorOrMaximumReadsUntilEscOr127) {
    RunModel m;
    m.read(";Q:S1,,;Q:S2,,;ET", "ab\x1b" + std::string(200, 'z'));
    EXPECT_EQ(m.string_value("S1"), "ab");
    EXPECT_EQ(m.string_value("S2"), "");  // the Esc given back ends the next one at once
    RunModel n;
    n.read(";Q:S1,0,0;ET", std::string(200, 'z'));
    EXPECT_EQ(n.string_value("S1"), std::string(127, 'z'));
}

TEST(ReadText, DescriptionGoesToTheStringVariable) {
    RunModel m;
    m.read(";Q:S1,13,9,\"Font name\";ET", "Roman\r");
    EXPECT_EQ(m.string_value("S1"), "Roman");
    EXPECT_EQ(
        config::text_of(m.program.config,
                        m.program.config.strings[m.program.config.last_slot_found].description),
        "Font name");
}

// ---- Writing numbers and texts ------------------------------------------------

struct WriteCase {
    const char* text;
    std::string output;
};

class Write : public testing::TestWithParam<WriteCase> {};

TEST_P(Write, WritesTheEncoding) {
    RunModel m;
    EXPECT_EQ(m.write(GetParam().text), GetParam().output) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Write,
    testing::Values(WriteCase{";U:321;ET", "A"}, WriteCase{";S:-1;ET", bytes({0xFF})},
                    WriteCase{";W:$1234;ET", bytes({0x12, 0x34})},
                    WriteCase{";WS:$1234;ET", bytes({0x34, 0x12})},
                    WriteCase{";I:-2;ET", bytes({0xFF, 0xFE})},
                    WriteCase{";IS:-2;ET", bytes({0xFE, 0xFF})}, WriteCase{";H2:65;ET", "41"},
                    WriteCase{";H:65;ET", "0041"}, WriteCase{";HS:65;ET", "4100"},
                    WriteCase{";H9:65;ET", "0041"},  // only four digits exist
                    WriteCase{";H0:65;ET", ""}, WriteCase{";A:CC=65;D:CC,4;ET", "  65"},
                    WriteCase{";D:-5;ET", "-5"},
                    WriteCase{";D:123,2;ET", "123"},  // a longer number is written whole
                    WriteCase{";D:123,-4;ET", "123"},
                    WriteCase{";D:7,20;ET", std::string(12, ' ')},  // cut to 12 characters
                    WriteCase{";D:7,12;ET", std::string(11, ' ') + "7"},
                    WriteCase{";D:-2147483647-1;ET", "-2147483648"},
                    WriteCase{";B8:65;ET", "01000001"},
                    WriteCase{";B:1;ET", std::string(15, '0') + "1"},
                    WriteCase{";B12:3;ET", "1"},  // writing counts one digit only
                    WriteCase{";B0:3;ET", ""}, WriteCase{";BS:1;ET", "0000000100000000"},
                    WriteCase{";Y:\"Hi there\";ET", "Hi there"},
                    WriteCase{";Y:\"A;B\";ET", "A;B"},  // the literal is written whole
                    WriteCase{";T:S1=\"abc\";Q:S1;ET", "abc"},
                    WriteCase{";Q:XX;ET", ""},          // not a string variable
                    WriteCase{";U;W;Y\"x\";ET", ""}));  // no ":": nothing

TEST(Write, PrintingRunsPutTheSameBytesToThePrinter) {
    RunModel m;
    streams::begin_printer_operation(m.program);
    m.run(";U:27;Y:\"E\";W:$0C0D;P:0;Z1,1;ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(m.printed(), bytes({0x1B, 'E', 0x0C, 0x0D}));
}

TEST(ReadingRun, PassesYOverAndSplitsItAtASemicolonInItsText) {
    // The reading run finds the statement «U:XX"» inside Y's literal.
    RunModel m;
    m.read(";Y:\"A;U:XX\";ET", bytes({42}));
    EXPECT_EQ(m.value("XX"), 42);
}

// ---- Character data -----------------------------------------------------------

// Variables of a character 8 dots wide (one byte a row), `rows` high, code 65.
std::string character(int rows, const std::string& g) {
    return ";A:CC=65;A:CW=8;A:CH=" + std::to_string(rows) + ";A:DF=1;" + g + ";ET";
}

struct GReadCase {
    const char* statement;
    int rows;
    std::string input;
    std::string bitmap;
};

class ReadCharacter : public testing::TestWithParam<GReadCase> {};

TEST_P(ReadCharacter, FillsTheNewCharacter) {
    const GReadCase& c = GetParam();
    RunModel m;
    m.read(character(c.rows, c.statement), c.input);
    EXPECT_EQ(m.program.chars.ws.cc, 65);
    EXPECT_TRUE(charstore::has_character(m.program.chars, 65));
    EXPECT_EQ(m.bitmap(), c.bitmap) << c.statement << " on " << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCharacter,
    testing::Values(GReadCase{"G", 2, bytes({1, 2}), bytes({1, 2})},
                    GReadCase{"G:0,DL", 2, bytes({1, 2}), bytes({1, 2})},
                    GReadCase{"G", 2, bytes({7}), bytes({7, 0})},  // past the end: 0
                    GReadCase{"GS", 4, bytes({1, 2, 3, 4}), bytes({2, 1, 4, 3})},
                    GReadCase{"GS", 3, bytes({1, 2, 3}), bytes({2, 1, 3})},  // odd last byte stays
                    GReadCase{"GN:0", 2, bytes({5, 6}), bytes({5, 6})},
                    GReadCase{"GH:0,2", 2, "A,B,\r\n", bytes({0xA0, 0xB0})},
                    GReadCase{"GH:0,2", 2, "0A0B\r\n", bytes({0x0A, 0x0B})},
                    GReadCase{"GH:0,2", 2, "0a b1\r\n", bytes({0x0A, 0xB1})},
                    GReadCase{"GHS", 2, "0102\r\n", bytes({0x02, 0x01})},
                    GReadCase{"GH", 3, "12\r\n", bytes({0x12, 0, 0})},  // stops when exhausted
                    // The file's last byte is data, a final 1Ah is not.
                    GReadCase{"GH", 3, "0A0B0C", bytes({0x0A, 0x0B, 0x0C})},
                    GReadCase{"GH", 3, "0A0B0C\x1a", bytes({0x0A, 0x0B, 0x0C})},
                    GReadCase{"GD", 3, "4 5 16", bytes({4, 5, 16})},
                    GReadCase{"GC", 3, "4,5,6\x1a", bytes({4, 5, 6})},
                    GReadCase{"GB", 1, "00001111", bytes({0x0F})},
                    GReadCase{"GD:0,3", 3, "1,2,,3\r\n", bytes({1, 2, 0})},
                    GReadCase{"GD", 3, "x 1 2 300\r\n", bytes({1, 2, 44})},  // 8 bits kept
                    GReadCase{"GC", 3, "1,2,255\r\n", bytes({1, 2, 255})},
                    GReadCase{"GD", 3, "4 5\r\n", bytes({4, 5, 0})},
                    GReadCase{"GB:0,2", 2, "0101\r\n11110000\r\n", bytes({0x50, 0})},
                    GReadCase{"GB", 2, "1111000000001111\r\n", bytes({0xF0, 0x0F})},
                    GReadCase{"GX", 2, bytes({1, 2}), bytes({0, 0})},  // no such format: no data
                    GReadCase{"GH:1,1", 2, "FF\r\n", bytes({0, 0xFF})},
                    GReadCase{"G:1,9", 3, bytes({1, 2, 3}), bytes({0, 1, 2})},  // cut to the bitmap
                    GReadCase{"G:5,1", 2, bytes({1}), bytes({0, 0})},           // offset beyond it
                    GReadCase{"G:0,-3", 2, bytes({1, 2}), bytes({0, 0})}));

// The character after the last byte of decimal data is read again by the next
// statement, also when it was the file's last byte.
TEST(ReadCharacter, DecimalDataGivesBackItsLastSeparator) {
    struct Case {
        const char* statement;
        std::string input;
        std::string bitmap;
        int32_t next;  // the byte U reads after G
    };
    const Case cases[] = {
        {"GD;U:XX", "1 2 3;", bytes({1, 2, 3}), ';'},  // the bitmap is full
        {"GD;U:XX", "1,2,", bytes({1, 2, 0}), ','},    // the input ran out
        {"GC;U:XX", "7,8;\x1a", bytes({7, 8, 0}), ';'},
        {"GC;U:XX", "7,8,9", bytes({7, 8, 9}), 0},  // ended on a digit: past the end
    };
    for (const Case& c : cases) {
        RunModel m;
        m.read(character(3, c.statement), c.input);
        EXPECT_EQ(m.bitmap(), c.bitmap) << c.statement << " on " << c.input;
        EXPECT_EQ(m.value("XX"), c.next) << c.statement << " on " << c.input;
    }
}

TEST(ReadCharacter, TakesTheFormatAndParametersFromTheVariables) {
    RunModel m;
    m.read(";A:CC=66;A:CW=10;A:CH=3;A:DF=1;A:TO=-2;A:LO=4;A:XD=3;A:OR=1;G:1,2;ET", bytes({9, 8}));
    const charstore::WorkingSet& ws = m.program.chars.ws;
    EXPECT_EQ(ws.cc, 66);
    EXPECT_EQ(ws.cw, 10);
    EXPECT_EQ(ws.ch, 3);
    EXPECT_EQ(ws.dl, 6);
    EXPECT_EQ(ws.to, -2);
    EXPECT_EQ(ws.lo, 4);
    EXPECT_EQ(ws.xd, 3);
    EXPECT_EQ(ws.orientation, 1);
    EXPECT_EQ(ws.dc, 3);  // offset + length
    EXPECT_EQ(m.value("DC"), 3);
    EXPECT_EQ(m.value("DL"), 6);
    EXPECT_EQ(m.bitmap(), bytes({0, 9, 8, 0, 0, 0}));
    charstore::RecordHeader h = charstore::read_header(m.program.chars.table[66]);
    EXPECT_EQ(h.dc, 3);
    EXPECT_EQ(h.xd, 3);
}

TEST(ReadCharacter, PerCharacterVariablesTravelWithTheCharacter) {
    RunModel m;
    m.read(";X:V1=0;A:CC=70;A:CW=8;A:CH=1;A:V1=1234;G;ET", bytes({1}));
    EXPECT_EQ(charstore::read_header(m.program.chars.table[70]).v[0], 1234);
}

TEST(ReadCharacter, PiecesOfTheSameFormatKeepTheEarlierPieces) {
    // One line of a text format at a time, as a configuration reads a matrix file.
    RunModel m;
    m.read(character(3, "GH:0,1;GH:1,1;GH:2,1"), "11\r\n22\r\n33\r\n");
    EXPECT_EQ(m.bitmap(), bytes({0x11, 0x22, 0x33}));
}

TEST(ReadCharacter, APieceOfAnotherFormatReplacesTheCharacter) {
    RunModel m;
    m.read(";A:CC=65;A:CW=8;A:CH=2;GH:0,1;A:CH=3;GH:1,1;ET", "11\r\n22\r\n");
    EXPECT_EQ(m.bitmap(), bytes({0, 0x22, 0}));
}

TEST(ReadCharacter, ReplacedCharactersAreReleased) {
    RunModel once;
    once.read(character(2, "G"), bytes({1, 2, 3, 4, 5, 6, 7}));
    RunModel twice;
    twice.read(character(2, "G;G;G:1,1;G"), bytes({1, 2, 3, 4, 5, 6, 7}));
    // Only the longer configuration text takes more memory.
    EXPECT_EQ(twice.pc.heap.used() - twice.program.config.length,
              once.pc.heap.used() - once.program.config.length);
    EXPECT_EQ(twice.bitmap(), bytes({6, 7}));
}

// A whole character read again may go into its old record; what the format check
// measures, and what is left, is as if the old record had been released first.
TEST(ReadCharacter, ACharacterReadAgainFindsTheMemoryOfItsOwnRecord) {
    RunModel m;
    m.keys("<Enter>");  // a refusal's Hit Return pause
    m.use_text(character(2, "G;G"));
    m.input(bytes({1, 2, 3, 4}));
    // Room for one record of 2 bytes and a little more, not for a second beside it.
    m.pc.heap.set_budget(m.pc.heap.used() + charstore::kHeaderSize + 2 + 10);
    EXPECT_EQ(config::run_configuration(m.program, 0, 'T', RunKind::kReading),
              config::RunEnd::kEndStatement);
    EXPECT_EQ(m.bitmap(), bytes({3, 4}));
    EXPECT_EQ(m.pc.heap.largest_free_block(), 10u);
    EXPECT_EQ(m.pc.heap.reclaimable(), 0u);
}

TEST(ReadCharacter, ACharacterReadAgainStartsBlank) {
    // The second read is shorter than the bitmap, of another size, or at an offset
    // below 0: nothing of the first read, nor its Unicode map, stays.
    struct Case {
        const char* again;
        std::string bitmap;
    };
    const Case cases[] = {{"G:0,1", bytes({9, 0})},
                          {"A:CH=3;G:0,1", bytes({9, 0, 0})},
                          {"G:-1", bytes({0, 0})}};  // no piece: a blank character
    for (const Case& c : cases) {
        RunModel m;
        m.read(character(2, std::string("G;MA:65,66;") + c.again), bytes({1, 2, 9}));
        EXPECT_EQ(m.bitmap(), c.bitmap) << c.again;
        EXPECT_FALSE(m.program.chars.table[65].unicode) << c.again;
        EXPECT_EQ(m.program.chars.table.count, 2u);  // 65 and the start-up character 0
    }
}

TEST(ReadCharacter, CodeZeroClearsTheLoadMark) {
    RunModel m;
    m.program.transfer.load_mark = true;
    m.read(character(1, "G"), bytes({1}));
    EXPECT_TRUE(m.program.transfer.load_mark);  // code 65
    RunModel z;
    z.program.transfer.load_mark = true;
    z.read(";A:CC=0;A:CW=8;A:CH=1;G;ET", bytes({1}));
    EXPECT_FALSE(z.program.transfer.load_mark);
}

TEST(ReadCharacter, ARefusedFormatEndsTheRunWithAMessage) {
    RunModel m;
    m.keys("<Enter>");  // the Hit Return pause
    config::RunEnd end = m.read(";A:CC=65;A:CW=0;G;A:XX=1;ET", bytes({1, 2}));
    EXPECT_EQ(end, config::RunEnd::kFinalDot);
    EXPECT_NE(m.screen().find(" Value too large or not enough memory."), std::string::npos);
    EXPECT_EQ(m.program.config.position, m.program.config.length - 1);
    config::look_up_variable(m.program, config::pack_name('X', 'X'));
    EXPECT_EQ(m.program.config.last_slot_found, 0);  // nothing after G ran
    // The store still has a current character.
    EXPECT_NE(m.program.chars.ws.bitmap.data(), nullptr);
    EXPECT_TRUE(charstore::has_character(m.program.chars, m.program.chars.ws.cc));
}

TEST(ReadCharacter, ARefusedFormatOverAnExistingCharacterLeavesNoDanglingCurrent) {
    RunModel m;
    m.keys("<Enter>");
    // Character 0 (the start-up one) is current; a G at offset 0 for code 0 releases it
    // before the check refuses CW 0.
    m.read(";A:CW=0;G;ET", bytes({1}));
    EXPECT_NE(m.program.chars.ws.bitmap.data(), nullptr);
    EXPECT_TRUE(charstore::has_character(m.program.chars, m.program.chars.ws.cc));
}

// The text readers scan the input buffer in place: a window of any size, with
// records that straddle its edges, reads what the whole file in one window reads.
TEST(ReadingRun, TextReadersReadTheSameWhateverTheWindow) {
    const std::string record =
        "1A2F 12345 name;10110 0A0B0C0D 1,2,3,4 0000111100110011 7 8 0102A0B\r\n";
    std::string content;
    for (int i = 0; i < 6; ++i) content += record;
    const std::string text =
        "N,\"T\";E;KI;A:CC=65;A:CW=8;A:CH=16;A:DF=1;A:NC=6;L1;H4:XX;D:YY;Q:S1,59,20;B:ZZ;GH:0,4;GC:"
        "4,4;"
        "GB:8,2;GD:10,2;GL:12;A:NN=NN*3+XX+YY+ZZ;A:NC=NC-1;J1,NC,GT,0;ET";
    struct Outcome {
        int32_t nn, position;
        std::string s1, bitmap;
        uint8_t status;
    };
    const auto read_with_window = [&](size_t window) {
        RunModel m;
        m.use_text(text);
        config::prepare_configuration(m.program);
        if (window != 0) {
            m.pc.heap.set_budget(m.pc.heap.used() + content.size() + transfer::kReservedMemory +
                                 window);
        }
        m.input(content);
        if (window != 0) {
            EXPECT_EQ(m.program.transfer.input.buffer_size, int32_t(window));
        }
        config::run_section(m.program, config::Section::kI, 'T', RunKind::kReading);
        return Outcome{m.value("NN"), streams::input_position(m.program), m.string_value("S1"),
                       m.bitmap(), m.program.transfer.input.status};
    };
    const Outcome whole = read_with_window(0);
    EXPECT_EQ(whole.s1, " name");
    // GB takes the blank that GC gave back as a 0 byte; GD reads 00110011 as 110011;
    // GL takes the rest of the line, from the 8 that GD had no room for.
    EXPECT_EQ(whole.bitmap,
              bytes({0x0A, 0x0B, 0x0C, 0x0D, 1, 2, 3, 4, 0, 0x0F, 0xBB, 7, 0x80, 1, 2, 0xA0}));
    EXPECT_EQ(whole.position, int32_t(content.size()));
    for (size_t window : {5, 7, 16, 33, 64}) {
        const Outcome small = read_with_window(window);
        EXPECT_EQ(small.nn, whole.nn) << window;
        EXPECT_EQ(small.position, whole.position) << window;
        EXPECT_EQ(small.s1, whole.s1) << window;
        EXPECT_EQ(small.bitmap, whole.bitmap) << window;
        EXPECT_EQ(small.status, whole.status) << window;
    }
}

// ---- Writing character data ---------------------------------------------------

// A current character 8 wide and as many rows as bytes, holding the bytes.
void current_character(RunModel& m, const std::string& content) {
    charstore::Format& t = m.program.chars.target;
    t.cw = 8;
    t.ch = static_cast<uint16_t>(content.size());
    t.df = 1;
    t.pw = 8;
    t.yd = 1;
    t.lo = 0;
    t.to = 0;
    ASSERT_TRUE(charstore::prepare(m.program, charstore::ConversionKind::kPreset));
    m.program.chars.ws.cc = 65;
    ASSERT_TRUE(charstore::create_blank_character(m.program));
    std::memcpy(m.program.chars.ws.bitmap.data(), content.data(), content.size());
}

struct GWriteCase {
    const char* text;
    std::string output;
};

class WriteCharacter : public testing::TestWithParam<GWriteCase> {};

TEST_P(WriteCharacter, WritesTheCurrentCharacter) {
    RunModel m;
    current_character(m, bytes({1, 2, 255}));
    EXPECT_EQ(m.write(GetParam().text), GetParam().output) << GetParam().text;
    EXPECT_EQ(m.bitmap(), bytes({1, 2, 255}));  // unchanged, also after a swap
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteCharacter,
    testing::Values(GWriteCase{";G;ET", bytes({1, 2, 255})}, GWriteCase{";GC:0,3;ET", "1,2,255"},
                    GWriteCase{";GD;ET", "1 2 255"}, GWriteCase{";GH;ET", "0102FF"},
                    GWriteCase{";GB:0,2;ET", "0000000100000010"},
                    GWriteCase{";GS;ET", bytes({2, 1, 255})},  // odd DL: the last byte stays
                    GWriteCase{";GHS;ET", "0201FF"}, GWriteCase{";G:1,1;ET", bytes({2})},
                    GWriteCase{";GD:1;ET", "2 255"}, GWriteCase{";G:3;ET", ""},
                    GWriteCase{";G:-1,2;ET", ""}, GWriteCase{";GX;ET", ""}));

TEST(WriteCharacter, LargeTextOutputIsWrittenWhole) {
    RunModel m;
    current_character(m, std::string(9000, '\xAA'));
    std::string out = m.write(";GB;ET");
    ASSERT_EQ(out.size(), 72000u);
    EXPECT_EQ(out.substr(0, 16), "1010101010101010");
}

// ---- Encodings in isolation ---------------------------------------------------

TEST(Encodings, DecimalFieldIsCutTo12Characters) {
    EXPECT_EQ(config::decimal_field_text(5, 1).view(), "5");
    EXPECT_EQ(config::decimal_field_text(-123456789, 13).view(), "   -12345678");
    EXPECT_EQ(config::decimal_field_text(1, 2147483647).view(), std::string(12, ' '));
    EXPECT_EQ(config::decimal_field_text(-2147483647 - 1, 0).view(), "-2147483648");
}

}  // namespace
