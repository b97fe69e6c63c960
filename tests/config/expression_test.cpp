#include "config/expression.h"

#include <gtest/gtest.h>

#include <climits>

#include "config/text_literal.h"
#include "prepared_text.h"
#include "toolkit/number_text.h"

namespace {

using config_test::Model;

struct Case {
    const char* text;
    int32_t value;
    uint16_t end;  // where the position is left
};

class Expression : public testing::TestWithParam<Case> {};

TEST_P(Expression, EvaluatesLeftToRight) {
    Model m;
    m.use_text(GetParam().text);
    EXPECT_EQ(config::evaluate_expression(m.program), GetParam().value) << GetParam().text;
    EXPECT_EQ(m.program.config.position, GetParam().end) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Expression,
    testing::Values(Case{"2+3*4;", 20, 5},                      // no precedence
                    Case{"-5;", -5, 2},                         // 0 - 5
                    Case{"10/3,", 3, 4}, Case{"-7/2:", -3, 4},  // truncates toward zero
                    Case{"5/0;", 0, 3},                         // division by zero gives 0
                    Case{"2147483647+1;", INT32_MIN, 12},
                    Case{"4294967297;", 1, 10},  // digits wrap in 32 bits
                    Case{"6/-2;", 4, 4},         // "/" then "-": the later operator counts
                    Case{"65536*65536+3;", 3, 13}, Case{"$FF;", 255, 3}, Case{"$ff;", 255, 3},
                    Case{"$FFFF;", 65535, 5}, Case{"$41;", 65, 3}, Case{"$0141;", 321, 5},
                    Case{"$41+1;", 66, 5}, Case{"=7;", 7, 2},   // "=" is passed over
                    Case{"CW*2+7;", 39, 6},                     // CW is 16
                    Case{"CC+DF;", 1, 5}, Case{"ZZ+3;", 3, 4},  // an unknown name counts 0
                    Case{"3 4;", 4, 3},                   // a second operand replaces the first
                    Case{"1+2.", 3, 3}, Case{";", 0, 0},  // no operand at all
                    Case{"7", 7, 1},                      // the final "." ends it
                    // Divisions after a name by powers of 2, by others and by 2^31
                    // (a negative divisor), rounding towards zero both ways; "*-" is "-".
                    Case{"CW/2;", 8, 4}, Case{"CW-23/2;", -3, 7}, Case{"CW-17/4;", 0, 7},
                    Case{"CW-49/16;", -2, 8}, Case{"CW*0-1/1073741824;", 0, 17},
                    Case{"CW/1;", 16, 4}, Case{"CW-40/6;", -4, 7}, Case{"CW/2147483648;", 0, 13},
                    Case{"CW*0-2147483647-1/2;", -1073741824, 19}, Case{"CW*-1/4;", 3, 7}));

TEST(Expression, TheOneQuotientThatOverflowsWraps) {
    Model m;
    config::set_numeric_variable(m.program, config::pack_name('M', '1'), -1);
    m.use_text("-2147483647-1/M1;");
    EXPECT_EQ(config::evaluate_expression(m.program), INT32_MIN);
}

TEST(Expression, HexPairOfOtherCharactersFollowsTheHexPairValue) {
    Model m;
    m.use_text("$1G;");
    EXPECT_EQ(config::evaluate_expression(m.program), toolkit::hex_pair_value('1', 'G'));
}

TEST(Expression, StringVariableGivesTheLengthOfItsText) {
    Model m;
    config::set_string_variable(m.program, config::pack_name('S', '1'), "hello");
    m.use_text("S1*2;");
    EXPECT_EQ(config::evaluate_expression(m.program), 10);
}

TEST(Expression, WrittenReferencesReadTheSlotAndOutOfRangeOnesGiveZero) {
    Model m;
    m.use_text(std::string("%\x09+@\x01+%\x00+%\xC8;", 12));
    config::set_string_variable(m.program, config::pack_name('S', '1'), "abc");
    m.program.config.numeric[9].value = 40;  // slot 9 (CC) + length of string slot 1
    EXPECT_EQ(config::evaluate_expression(m.program), 43);
}

TEST(Expression, FoundNameIsCachedForItsPlaceAndTheTextStaysAsWritten) {
    Model m;
    m.use_text("XX+1;XX+1;");
    config::set_numeric_variable(m.program, config::pack_name('X', 'X'), 5);
    ASSERT_EQ(m.program.config.last_slot_found, 43);
    const std::string before = m.text();

    EXPECT_EQ(config::evaluate_expression(m.program), 6);
    EXPECT_EQ(m.program.config.cached_reference[0], 43);
    EXPECT_EQ(m.text(), before);

    // The cached place reads the slot without a look-up: last slot found stays.
    m.program.config.numeric[43].value = 9;
    m.program.config.position = 0;
    m.program.config.last_slot_found = 0;
    EXPECT_EQ(config::evaluate_expression(m.program), 10);
    EXPECT_EQ(m.program.config.last_slot_found, 0);
}

TEST(Expression, UnknownNameIsLookedUpAgainNextTime) {
    Model m;
    m.use_text("YY;");
    EXPECT_EQ(config::evaluate_expression(m.program), 0);
    config::set_numeric_variable(m.program, config::pack_name('Y', 'Y'), 7);
    m.program.config.position = 0;
    EXPECT_EQ(config::evaluate_expression(m.program), 7);
}

// Slots 34 and 59 are the codes of the double quote and ";". Held in a side table,
// such a reference never shows in the text, so the scans for statements still see
// only what the user wrote.
TEST(Expression, ReferencesToSlotsWhoseNumbersAreSeparatorsLeaveTheTextAlone) {
    Model m;
    m.program.config.numeric[34].name = config::pack_name('A', 'B');  // stand-ins for
    m.program.config.numeric[59].name = config::pack_name('C', 'D');  // a full table
    m.program.config.numeric[34].value = 3;
    m.program.config.numeric[59].value = 4;
    m.use_text("AB*CD;");
    const std::string before = m.text();
    EXPECT_EQ(config::evaluate_expression(m.program), 12);
    EXPECT_EQ(m.text(), before);
    EXPECT_EQ(m.program.config.cached_reference[0], 34);
    EXPECT_EQ(m.program.config.cached_reference[3], 59);
    m.program.config.position = 0;
    EXPECT_EQ(config::evaluate_expression(m.program), 12);
}

TEST(Expression, ClearingTheVariablesForgetsTheCachedReferences) {
    Model m;
    m.use_text("XX;");
    config::set_numeric_variable(m.program, config::pack_name('X', 'X'), 5);
    EXPECT_EQ(config::evaluate_expression(m.program), 5);
    config::clear_variables(m.program);
    config::set_numeric_variable(m.program, config::pack_name('Q', 'Q'), 8);  // now slot 43
    m.program.config.position = 0;
    EXPECT_EQ(config::evaluate_expression(m.program), 0);
}

TEST(Expression, NameAtTheEndOfTheTextStopsOnTheFinalDot) {
    Model m;
    m.use_text("A:X=CW");
    m.program.config.position = 4;
    EXPECT_EQ(config::evaluate_expression(m.program), 16);
    EXPECT_EQ(m.program.config.position, m.program.config.length - 1);
}

}  // namespace
