// The statements that are not about data: "#" "$" A T X J P Z R "C", and the
// opening statements that prepare configuration runs.
#include "config/statements.h"

#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"

namespace {

using config::RunEnd;
using config::RunKind;
using config::Section;
using config_test::has_numeric;
using config_test::RunModel;

// Row n of the console without its trailing blanks.
std::string row(RunModel& m, int n) {
    // A row of blanks gives npos here, and npos + 1 wraps to 0, so the result is the empty string.
    // The opening-statements test relies on that for its second row.
    std::string text = testsupport::console_row(m.pc.console, n);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The lookup inside has_numeric leaves the slot it found in last_slot_found, and the description
// is read through that slot. Another lookup between the two steps would describe the wrong
// variable.
std::string description_of(RunModel& m, std::string_view name) {
    if (!has_numeric(m, name)) return "(no variable)";
    const config::ConfigState& c = m.program.config;
    const config::TextRef& d = c.numeric[c.last_slot_found].description;
    return d.present ? std::string(config::text_of(c, d)) : "(none)";
}

// ---- J ------------------------------------------------------------------------

struct JumpCase {
    const char* condition;  // label 5, left, operator, right
    bool jumps;
};

class Jump : public testing::TestWithParam<JumpCase> {};

// XX is assigned only when the jump falls through, because the first ET ends the run before L5. YY
// is assigned only at label 5. Exactly one of them must therefore exist afterwards, and checking
// both also catches a run that stopped early.
TEST_P(Jump, JumpsOnlyWhenTheComparisonHolds) {
    RunModel m;
    std::string text = std::string("N;E;KI;J") + GetParam().condition + ";A:XX=1;ET;L5;A:YY=2;ET";
    m.run_section(text, Section::kI, 'T', RunKind::kPrinting);
    EXPECT_EQ(has_numeric(m, "YY"), GetParam().jumps) << GetParam().condition;
    EXPECT_EQ(has_numeric(m, "XX"), !GetParam().jumps) << GetParam().condition;
}

// CW is 16 in a new model, so "2+3,CW,EQ,16" compares equal and goes to label 5. 2147483647+1
// wraps to -2147483648, which is below 0. In "5,1,GT" the missing right side makes the test 1 > 0,
// while "5" alone has no operator to hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, Jump,
    testing::Values(JumpCase{"5,2,GT,1", true}, JumpCase{"5,1,GT,1", false},
                    JumpCase{"5,1,GE,1", true}, JumpCase{"5,0,GE,1", false},
                    JumpCase{"5,-1,LT,0", true}, JumpCase{"5,1,LT,1", false},
                    JumpCase{"5,1,LE,1", true}, JumpCase{"5,2,LE,1", false},
                    JumpCase{"5,3,EQ,1+2", true}, JumpCase{"5,3,EQ,4", false},
                    JumpCase{"5,3,NE,4", true}, JumpCase{"5,3,NE,3", false},
                    JumpCase{"5,1,XX,1", false},            // no such operator
                    JumpCase{"5,2147483647+1,LT,0", true},  // signed 32-bit comparison
                    JumpCase{"2+3,CW,EQ,16", true},         // the label is an expression
                    JumpCase{"65541,1,EQ,1", true},         // its low 16 bits: 5
                    JumpCase{"5,1,GT", true},               // a missing operand counts 0
                    JumpCase{"5", false}));

// Label 120 stands in the text and is still refused, while label 7 is never defined. XX would show
// that the run fell through the jump and YY that it reached a label, so with both absent the run
// ended at the jump itself.
TEST(Jump, ALabelOutsideTheTableOrUnsetEndsTheRun) {
    for (const char* text : {"N;E;KI;J120,1,EQ,1;A:XX=1;ET;L120;A:YY=1;ET",
                             "N;E;KI;J7,1,EQ,1;A:XX=1;ET;L5;A:YY=1;ET"}) {
        RunModel m;
        EXPECT_EQ(m.run_section(text, Section::kI, 'T', RunKind::kPrinting), RunEnd::kFinalDot)
            << text;
        EXPECT_FALSE(has_numeric(m, "XX")) << text;
        EXPECT_FALSE(has_numeric(m, "YY")) << text;
    }
}

// The only assignment to PP is in the KP section, and the ET after the jump would end the run if
// it fell through. PP therefore exists only if label 0 led there.
TEST(Jump, LabelZeroIsThePrinterSection) {
    RunModel m;
    m.run_section("N;E;KI;J0,1,EQ,1;ET;KP;A:PP=1;EP;ET", Section::kI, 'T', RunKind::kPrinting);
    EXPECT_TRUE(has_numeric(m, "PP"));
}

// ---- "#" and "$" --------------------------------------------------------------

TEST(Console, ShowsAValueInDecimalAndEndsTheLine) {
    RunModel m;
    m.run(";#N:CW,\"W=\";#:CH,\"H=\";ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(row(m, 1), "W=16");
    EXPECT_EQ(row(m, 2), "H=16");
    // The cursor started on row 1 and the two N statements ended one line each.
    EXPECT_EQ(m.pc.console.cursor_y, 3);
}

// Q ends no line, so the second statement continues on the same row. CC is 0 and "$" writes it as
// two digits, "00". The row then holds seven characters, which leaves the cursor in column 8.
TEST(Console, OtherModifiersLeaveTheCursorAfterTheText) {
    RunModel m;
    m.run(";#Q:CW,\"W=\";$Q:CC,\"/\";ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(row(m, 1), "W=16/00");
    EXPECT_EQ(m.pc.console.cursor_y, 1);
    EXPECT_EQ(m.pc.console.cursor_x, 8);
}

TEST(Console, ShowsAByteInHexadecimal) {
    RunModel m;
    // 65 is 41 in hexadecimal. -2 is FFFFFFFE in 32 bits, of which "$" shows only FE.
    m.run(";A:CC=65;$N:CC,\"Code \";A:XX=-2;$N:XX,\" \";ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(row(m, 1), "Code 41");
    EXPECT_EQ(row(m, 2), " FE");  // the low 8 bits
}

// "**" stands where a variable name would, and no variable of that name is created. The single key
// must be consumed by the pause, and XX shows that the run goes on after it.
TEST(Console, AMessageWithoutVariableWaitsForReturn) {
    RunModel m;
    m.keys("<Enter>");
    EXPECT_NO_THROW(m.run(";#R:**,\"Hit return.\";A:XX=1;ET", 'T', RunKind::kPrinting));
    EXPECT_EQ(m.screen().substr(0, 11), "Hit return.");
    EXPECT_EQ(m.script->delivered(), 1u);
    EXPECT_TRUE(has_numeric(m, "XX"));
    EXPECT_FALSE(has_numeric(m, "**"));
}

struct AskCase {
    const char* statement;
    const char* keys;
    int32_t value;
};

class Ask : public testing::TestWithParam<AskCase> {};

TEST_P(Ask, ReadsAnEntryIntoTheVariable) {
    RunModel m;
    m.keys(GetParam().keys);
    m.run(std::string(";") + GetParam().statement + ";ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(m.value("XX"), GetParam().value) << GetParam().statement << " " << GetParam().keys;
    EXPECT_EQ(m.screen().substr(0, 2), "? ");
}

// Decimal entry stops at the first character that is no digit, so "12a3" gives 12 and "-5" gives
// 0. Of the fourteen digits twelve are kept: 123456789012 less 29 times 2^32 is -1097262572. With
// "$" the entry is hexadecimal, so "41" gives 65.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ask,
    testing::Values(AskCase{"#A:XX,\"? \"", "12a3<Enter>", 12},
                    AskCase{"#A:XX,\"? \"", "-5<Enter>", 0}, AskCase{"#A:XX,\"? \"", "<Enter>", 0},
                    AskCase{"#A:XX,\"? \"", "12345678901234<Enter>",
                            -1097262572},  // 12 kept, wraps
                    AskCase{"$A:XX,\"? \"", "4f<Enter>", 0x4F},
                    AskCase{"$A:XX,\"? \"", "C<Enter>", 12},  // one digit: its value
                    AskCase{"$A:XX,\"? \"", "<Enter>", 0},
                    AskCase{"$A:XX=\"? \"", "41<Enter>", 65}));  // "=" separates too

TEST(Console, DescriptionsGoToNumericVariablesOnly) {
    RunModel m;
    m.keys("3<Enter>");
    m.run(";#A:XX,\"? \",\"Asked\";T:S1=\"s\";#N:S1,\"\",\"Wrong\";#N:CW,\"\",\"Width\";ET", 'T',
          RunKind::kPrinting);
    EXPECT_EQ(description_of(m, "XX"), "Asked");
    EXPECT_EQ(description_of(m, "CW"), "Width");
    // The string variable S1 is in string slot 1; numeric slot 1 gets nothing.
    EXPECT_FALSE(m.program.config.numeric[1].description.present);
    // The text "Wrong" is not attached to the string variable either; it is dropped.
    EXPECT_FALSE(m.program.config.strings[1].description.present);
}

// ---- A T X --------------------------------------------------------------------

TEST(Assign, EvaluatesAndDescribes) {
    RunModel m;
    m.run(";A:XX=5,\"Count\";A:CW=CW*2;A,YY=1;A:ZZ,7;ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(m.value("XX"), 5);
    EXPECT_EQ(description_of(m, "XX"), "Count");
    EXPECT_EQ(m.value("CW"), 32);
    EXPECT_EQ(m.value("ZZ"), 7);         // "," works as "="
    EXPECT_FALSE(has_numeric(m, "YY"));  // no ":": no target
}

// The names run JA to JZ, KA to KZ, NA to NZ and then UA to UI. Number 85 is UH (85 / 26 = 3,
// remainder 7) and takes the last free slot, so UI finds none. CW already has a slot, so assigning
// it still works and proves that the run reached the end.
TEST(Assign, AFullTableStoresNothingAndTheRunGoesOn) {
    RunModel m;
    std::string text = ";";
    for (int i = 0; i < 87; ++i) {
        text += "A:";
        text += "JKNU"[i / 26];  // no predefined name begins with these
        text += char('A' + i % 26);
        text += "=" + std::to_string(i) + ",\"d\";";
    }
    text += "A:CW=1;ET";
    m.run(text, 'T', RunKind::kPrinting);
    EXPECT_EQ(m.value("UH"), 85);  // the 86th new name
    EXPECT_FALSE(has_numeric(m, "UI"));
    EXPECT_EQ(m.value("CW"), 1);
}

TEST(Text, AssignsTheLiteralAndItsDescription) {
    RunModel m;
    m.run(";T:S1=\"abc\",\"Name\";T:S2,\"x y\";ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(m.string_value("S1"), "abc");
    // S1 is the first string name, so it took string slot 1.
    EXPECT_EQ(config::text_of(m.program.config, m.program.config.strings[1].description), "Name");
    EXPECT_EQ(m.string_value("S2"), "x y");
}

// New names given to X take slots 1 to 5 in order, so P6 finds no place although the general slots
// are free. X with a name that exists, such as P2 or CW, just writes its value.
TEST(PerCharacter, DeclaresSlotsOneToFiveAndWritesOnlyTheVariable) {
    RunModel m;
    m.run(";X:P1=1;X:P2=2;X:P3=3;X:P4=4;X:P5=5;X:P6=6,\"lost\";X:P2=22;X:CW=3;ET", 'T',
          RunKind::kPrinting);
    const config::ConfigState& c = m.program.config;
    for (int slot = 1; slot <= 5; ++slot) {
        EXPECT_EQ(c.numeric[slot].name, config::pack_name('P', uint8_t('0' + slot)));
    }
    EXPECT_EQ(c.numeric[2].value, 22);
    EXPECT_FALSE(has_numeric(m, "P6"));
    EXPECT_EQ(m.value("CW"), 3);
    // The working set has not seen them yet.
    EXPECT_EQ(m.program.chars.ws.v[1], 0);
    // Values reach the character only by this call. Slots count from 1 and ws.v from 0, so P2 in
    // slot 2 arrives in v[1].
    config::variables_to_parameters(m.program);
    EXPECT_EQ(m.program.chars.ws.v[1], 22);
}

// ---- "C" ----------------------------------------------------------------------

TEST(NextCharacter, WalksToTheNextExistingCodeAndWrapsToZero) {
    RunModel m;
    // Only code 66 has a character.
    m.program.chars.ws.cc = 66;
    ASSERT_TRUE(charstore::make_blank_current_character(m.program));
    // Code 0 has a character in a new model. Releasing it leaves 66 as the only code the walk can
    // find.
    charstore::release_character(m.program.chars, 0);
    m.program.config.numeric[config::kSlotCC].value = 0;

    // The first C walks from 0 up to 66, and C1 keeps that result. The second starts at 67, finds
    // nothing up to 255 and sets CC to 0. Since nothing can be selected at 0, the working set
    // stays at 66.
    m.run(";C;A:C1=CC;A:CC=CC+1;C;ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(m.value("C1"), 66);
    EXPECT_EQ(m.value("CC"), 0);
    EXPECT_EQ(m.program.chars.ws.cc, 66);  // code 0 has no character
}

TEST(NextCharacter, SelectsTheCodeItNamesAndPassesInReadingRuns) {
    RunModel m;
    m.program.chars.ws.cc = 70;
    ASSERT_TRUE(charstore::make_blank_current_character(m.program));
    m.run(";A:CC=0;C;ET", 'T', RunKind::kWriting);
    EXPECT_EQ(m.program.chars.ws.cc, 0);
    m.input("");
    // Had C run here, it would have walked from 3 to the character at 70. The working set staying
    // at 0 shows that it did not.
    m.run(";A:CC=3;C;ET", 'T', RunKind::kReading);
    EXPECT_EQ(m.program.chars.ws.cc, 0);  // passed over
    m.run(";A:CC=-3;C;ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(m.program.chars.ws.cc, 0);  // -2, -1, 0: none of 253..255 exists
    EXPECT_EQ(m.value("CC"), 0);
}

// ---- P Z R --------------------------------------------------------------------

std::string counting_bytes(int n) {
    // The byte at position n has the value n, so a value read from this input tells where it was
    // read. The tests stay at 200 bytes or fewer, within the range of one byte.
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(i));
    return s;
}

// P moves backwards as well as forwards: after the read at 3 it returns to 1. In the output, going
// back to 0 overwrites one byte and keeps those behind it, so 1 2 3 becomes 9 2 3.
TEST(Position, MovesTheInputAndTheOutput) {
    RunModel m;
    m.read(";P:3;U:XX;P:1;U:YY;ET", counting_bytes(10));
    EXPECT_EQ(m.value("XX"), 3);
    EXPECT_EQ(m.value("YY"), 1);

    RunModel w;
    EXPECT_EQ(w.write(";U:1;U:2;U:3;P:0;U:9;ET"), config_test::bytes({9, 2, 3}));
}

// The first U takes byte 0. The failed move records an I/O failure but neither ends the run nor
// shifts the input, so the next U takes byte 1.
TEST(Position, ANegativePositionLeavesTheInputWhereItWas) {
    RunModel m;
    m.read(";U:XX;P:-1;U:YY;ET", counting_bytes(10));
    EXPECT_EQ(m.value("YY"), 1);
    EXPECT_EQ(m.program.transfer.input.status, transfer::kStatusIoFailure);
}

// Z is set at position 100 with a length of 10, so it fires at 110. The tenth U reaches that
// position and control goes to L7 before NN is raised, which leaves NN at 9. L7 jumps back into
// the loop, which reads on to NN = 30 without a second firing. That takes 31 bytes in all, so the
// 200 bytes of input suffice.
TEST(Guard, JumpsOnceWhenThePositionReachesTheEnd) {
    RunModel m;
    m.input(counting_bytes(200));
    m.run_section(
        "N;E;KI;P:100;Z7,10;L1;U:XX;A:NN=NN+1;J1,NN,LT,30;ET;L7;A:GG=GG+1;A:AT=FP;A:AN=NN;J1,1,EQ,"
        "1;ET",
        Section::kI, 'T', RunKind::kReading);
    EXPECT_EQ(m.value("GG"), 1);
    EXPECT_EQ(m.value("AT"), 110);
    EXPECT_EQ(m.value("AN"), 9);  // the tenth count had not yet run
    EXPECT_EQ(m.value("NN"), 30);
}

TEST(Guard, RClearsItAndPrintingRunsPassBothOver) {
    RunModel m;
    m.input(counting_bytes(10));
    // Without R the guard would fire after the first U. Both reads complete instead, and XX holds
    // the second byte, 1.
    m.run_section("N;E;KI;Z7,1;R;U:XX;U:XX;ET;L7;A:GG=1;ET", Section::kI, 'T', RunKind::kReading);
    EXPECT_FALSE(has_numeric(m, "GG"));
    EXPECT_EQ(m.value("XX"), 1);

    RunModel p;
    p.run_section("N;E;KI;Z7,0;A:XX=1;ET;L7;A:GG=1;ET", Section::kI, 'T', RunKind::kPrinting);
    EXPECT_FALSE(has_numeric(p, "GG"));
    EXPECT_TRUE(has_numeric(p, "XX"));

    RunModel r;
    r.input(counting_bytes(10));
    // A guard of length 0 is already at its end when it is set, so the jump comes before XX is
    // assigned. The same text in the printing run above goes straight on to XX.
    r.run_section("N;E;KI;Z7,0;A:XX=1;ET;L7;A:GG=1;ET", Section::kI, 'T', RunKind::kReading);
    EXPECT_TRUE(has_numeric(r, "GG"));
    EXPECT_FALSE(has_numeric(r, "XX"));
}

// ---- Opening statements -------------------------------------------------------

TEST(OpeningStatements, RunOnlyConsoleAndAssignmentsUntilE) {
    RunModel m;
    // Each statement leaves its own trace. U would create YY, "$" would put "hex" on row 1 ahead
    // of "W=16", and the assignment after E would create ZZ. The accepted ones show up as XX, S1,
    // the console row and the first per-character value.
    m.use_text(
        "N,\"Name\";A:XX=1;$N:CC,\"hex\";U:YY;#N:CW,\"W=\";T:S1=\"s\";X:V1=4;C;E;A:ZZ=1;KI;ET");
    config::prepare_configuration(m.program);
    EXPECT_EQ(m.value("XX"), 1);
    EXPECT_FALSE(has_numeric(m, "YY"));
    EXPECT_FALSE(has_numeric(m, "ZZ"));
    EXPECT_EQ(m.string_value("S1"), "s");
    EXPECT_EQ(row(m, 1), "W=16");  // "$" did not run
    EXPECT_EQ(row(m, 2), "");
    EXPECT_EQ(m.program.chars.ws.v[0], 4);  // variables to parameters followed
}

}  // namespace
