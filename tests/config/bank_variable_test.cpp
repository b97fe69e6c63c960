// BK, the bank of the current code: it comes into being when a configuration first
// names it, mirrors the bank from then on, and lets G and C reach codes beyond 255:
// the code is BK * 256 + CC.
#include <gtest/gtest.h>

#include "charstore/code_table.h"
#include "run_fixture.h"

namespace {

using config::RunKind;
using config_test::has_numeric;
using config_test::RunModel;

charstore::Code current(const RunModel& m) { return charstore::current_code(m.program.chars.ws); }

// Characters at these whole codes (code 0 released unless listed).
void font_of(RunModel& m, std::initializer_list<charstore::Code> codes) {
    for (charstore::Code code : codes) {
        charstore::set_current_code(m.program.chars.ws, code);
        ASSERT_TRUE(charstore::make_blank_current_character(m.program));
    }
    if (!charstore::has_character(m.program.chars, 0) || *codes.begin() != 0) {
        charstore::release_character(m.program.chars, 0);
    }
    ASSERT_TRUE(charstore::select(m.program, *codes.begin()));
}

TEST(BankVariable, TakesNoSlotUntilNamed) {
    RunModel m;
    m.run(";A:XX=1;A:CC=300;C;ET", 'T', RunKind::kWriting);
    EXPECT_EQ(m.program.config.bank_slot, 0);
    EXPECT_EQ(m.program.config.numeric[config::kFirstFreeSlot].name, config::pack_name('X', 'X'));
}

TEST(BankVariable, ReadBeforeSetHoldsTheBankAndFollowsSelect) {
    RunModel m;
    font_of(m, {0x0241, 0x0041});
    m.run(";A:B1=BK;ET", 'T', RunKind::kWriting);
    EXPECT_EQ(m.value("B1"), 2);
    ASSERT_TRUE(charstore::select(m.program, 0x0041));
    EXPECT_EQ(m.value("BK"), 0);
}

TEST(BankVariable, GCreatesTheCharacterOfBankAndCode) {
    RunModel m;
    m.read(";A:BK=1;A:CC=65;A:CW=8;A:CH=1;A:DF=1;A:PW=8;A:YD=1;G;A:BK=2;A:CC=300;G;ET", "\x81\x42");
    EXPECT_TRUE(charstore::has_character(m.program.chars, 0x0141));
    EXPECT_TRUE(charstore::has_character(m.program.chars, 0x032C));  // CC 300 reaches bank 3
    EXPECT_EQ(current(m), 0x032C);
    EXPECT_EQ(m.value("BK"), 3);
    EXPECT_EQ(m.value("CC"), 0x2C);
}

TEST(BankVariable, WithoutBankCWrapsWithinTheBank) {
    RunModel m;
    font_of(m, {0x0105, 0x0141, 0x0200});
    ASSERT_TRUE(charstore::select(m.program, 0x0141));
    // From 42: no character up to FF, so CC wraps to 0 and code 0100 has none.
    m.run(";A:CC=66;C;A:C1=CC;A:CC=1;C;A:C2=CC;ET", 'T', RunKind::kWriting);
    EXPECT_EQ(m.value("C1"), 0);
    EXPECT_EQ(m.value("C2"), 5);
    EXPECT_EQ(current(m), 0x0105);
}

struct WalkCase {
    int32_t bk, cc;
    charstore::Code expected;  // the code made current
    int32_t bk_after, cc_after;
};

class BankWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(BankWalk, CWalksTheWholeFontOnceBankIsNamed) {
    const WalkCase& c = GetParam();
    RunModel m;
    font_of(m, {0x0000, 0x0141, 0x0200, 0xFFFF});
    m.program.config.numeric[config::kSlotCC].value = c.cc;
    m.use_text(";A:BK=" + std::to_string(c.bk) + ";A:CC=" + std::to_string(c.cc) + ";C;ET.");
    config::run_configuration(m.program, 0, 'T', RunKind::kWriting);
    EXPECT_EQ(current(m), c.expected);
    EXPECT_EQ(m.value("BK"), c.bk_after);
    EXPECT_EQ(m.value("CC"), c.cc_after);
}

INSTANTIATE_TEST_SUITE_P(
    BankVariable, BankWalk,
    ::testing::Values(WalkCase{1, 0x41, 0x0141, 1, 0x41},  // the code itself
                      WalkCase{0, 1, 0x0141, 1, 0x41},     // into the next bank
                      WalkCase{1, 0x42, 0x0200, 2, 0},     // on to the next bank
                      WalkCase{1, 256, 0x0200, 2, 0},      // a CC of 256 is 0 of bank 2
                      WalkCase{2, 1, 0xFFFF, 255, 255},    // over the empty banks
                      WalkCase{255, 256, 0x0000, 0, 0},    // past the last: code 0
                      WalkCase{-1, 0, 0x0000, 0, 0}));     // below the first: code 0

// BK reaches every plane: up to 10FF, C walks over the empty planes, and a G past
// the last code goes round.
TEST(BankVariable, BanksReachThePlanesBeyondTheFirst) {
    RunModel m;
    font_of(m, {0x0041, 0x1F600, 0x10FFFD});
    m.run(
        ";A:BK=2;A:CC=0;C;A:B1=BK;A:C1=CC;A:CC=CC+1;C;A:B2=BK;A:C2=CC;"
        "A:CC=CC+1;C;A:B3=BK;A:C3=CC;ET",
        'T', RunKind::kWriting);
    EXPECT_EQ(m.value("B1"), 0x1F6);
    EXPECT_EQ(m.value("C1"), 0);
    EXPECT_EQ(m.value("B2"), 0x10FF);
    EXPECT_EQ(m.value("C2"), 0xFD);
    EXPECT_EQ(m.value("B3"), 0);  // past the last character: code 0
    EXPECT_EQ(m.value("C3"), 0);
    m.run(";A:BK=502;A:CC=65;G;A:B1=BK;ET", 'T', RunKind::kReading);
    EXPECT_EQ(current(m), 0x1F641u);
    EXPECT_EQ(m.value("B1"), 0x1F6);
    m.run(";A:BK=4352;A:CC=66;G;A:B1=BK;ET", 'T', RunKind::kReading);
    EXPECT_EQ(current(m), 0x42u);  // 110042h is taken round to 42
    EXPECT_EQ(m.value("B1"), 0);
}

// From FFFF on, C must not start again at the lowest code: a walk of every code
// would never end.
TEST(BankVariable, CPastTheLastCodeEndsAtZeroWithoutACharacterThere) {
    RunModel m;
    font_of(m, {0x0041, 0xFFFF});
    m.run(";A:BK=255;A:CC=256;C;A:B1=BK;A:C1=CC;ET", 'T', RunKind::kWriting);
    EXPECT_EQ(m.value("B1"), 0);
    EXPECT_EQ(m.value("C1"), 0);
}

TEST(BankVariable, ASaveLoopReachesEveryCharacterInCodeOrder) {
    RunModel m;
    font_of(m, {0x0041, 0x0141, 0x2000, 0xFFFF});
    // Writes each code as two bytes, high first, and stops when C went round.
    m.output();
    m.run_section(
        "N;E;KO;A:BK=0;A:CC=0;C;L1;J2,BK*256+CC,LT,NX;U:BK;U:CC;A:NX=BK*256+CC+1;"
        "A:CC=CC+1;C;J1,BK*256+CC,GE,NX;L2;ET",
        config::Section::kO, 'T', RunKind::kWriting);
    const std::string out = m.written();
    // Preparing the configuration gave code 0 a blank character again.
    EXPECT_EQ(out, std::string("\x00\x00\x00\x41\x01\x41\x20\x00\xFF\xFF", 10));
}

}  // namespace
