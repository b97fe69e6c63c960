// What runs keep about the text between statements (statement ends, compiled
// expressions, assignment and jump forms): a statement run many times behaves as the
// first time, and nothing kept survives a new text or a new label table.
#include "config/run_caches.h"

#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"

namespace {

using config::RunEnd;
using config::RunKind;
using config::Section;
using config_test::has_numeric;
using config_test::RunModel;

// ---- Jumps taken again and again ----------------------------------------------

struct LoopCase {
    const char* what;
    const char* text;  // run at KI to ET
    RunEnd end;
    const char* expected;  // the named variables' values, "-" for no such variable
};

std::string values(RunModel& m, std::string_view names) {
    std::string out;
    for (size_t i = 0; i + 1 < names.size(); i += 3) {
        std::string_view name = names.substr(i, 2);
        if (!out.empty()) out += ' ';
        out += has_numeric(m, name) ? std::to_string(m.value(name)) : "-";
    }
    return out;
}

class JumpLoop : public testing::TestWithParam<LoopCase> {};

TEST_P(JumpLoop, EveryPassJumpsAsTheFirst) {
    RunModel m;
    m.use_text(GetParam().text);
    config::prepare_configuration(m.program);
    m.program.config.run.statement_budget = 10000;
    EXPECT_EQ(config::run_section(m.program, Section::kI, 'T', RunKind::kPrinting), GetParam().end);
    EXPECT_EQ(values(m, "NN KK MM EE"), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JumpLoop,
    testing::Values(
        // J9 goes forward to a label defined after it, J1 back to one before it.
        LoopCase{"label later than the jump",
                 "N;E;KI;L1;A:NN=NN+1;J9,NN,LT,4;A:EE=NN;ET;L9;A:KK=KK+1;J1,1,EQ,1;ET",
                 RunEnd::kEndStatement, "4 3 - 4"},
        // Labels are shared by every section; the later L5 (in KO) is the one.
        LoopCase{"a label defined twice",
                 "N;E;KI;L1;A:NN=NN+1;J5,NN,LT,3;A:EE=NN;ET;L5;A:KK=KK+1;ET;"
                 "KO;L5;A:MM=MM+1;J1,1,EQ,1;ET",
                 RunEnd::kEndStatement, "3 - 2 3"},
        // An unset label and one beyond the table end the run at the final ".".
        LoopCase{"a label never set", "N;E;KI;L1;A:NN=NN+1;J6,NN,LT,3;A:EE=NN;ET",
                 RunEnd::kFinalDot, "1 - - -"},
        LoopCase{"a label beyond 99", "N;E;KI;L1;A:NN=NN+1;J120,NN,LT,3;A:EE=NN;ET;L120;A:KK=1;ET",
                 RunEnd::kFinalDot, "1 - - -"},
        // A label computed from a variable follows it at every pass: 2, then 3.
        LoopCase{"a label from a variable",
                 "N;E;KI;L1;A:NN=NN+1;JNN+1,NN,LT,9;ET;L2;A:KK=KK+1;J1,1,EQ,1;ET;L3;A:MM=MM+1;ET",
                 RunEnd::kEndStatement, "2 1 1 -"},
        // The operator and operands are read at each pass, the numbers kept.
        LoopCase{"a condition that turns",
                 "N;E;KI;L1;A:NN=NN+1;A:KK=KK+2*3-1;J1,NN*2,LE,3*2+2;A:EE=NN;ET",
                 RunEnd::kEndStatement, "5 605 - 5"}));

TEST(JumpLoop, ASecondRunOfTheTextJumpsAsTheFirst) {
    RunModel m;
    m.use_text("N;E;KI;L1;A:NN=NN+1;J6,NN,LT,3;A:EE=NN;ET;KT;L2;A:KK=KK+1;J2,KK,LT,3;ET");
    config::prepare_configuration(m.program);
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(config::run_section(m.program, Section::kI, 'T', RunKind::kPrinting),
                  RunEnd::kFinalDot);
        EXPECT_EQ(config::run_section(m.program, Section::kT, 'T', RunKind::kPrinting),
                  RunEnd::kEndStatement);
    }
    EXPECT_EQ(values(m, "NN KK EE"), "2 4 -");
}

// ---- Nothing kept outlives its text or its labels -----------------------------

// Two texts of one length whose statements sit at the same positions: each runs as
// written, whatever the other one left behind.
TEST(RunCaches, ANewTextKeepsNothingOfTheOldOne) {
    RunModel m;
    const char* first = "N;E;KI;J5,1,EQ,1;A:XX=1;ET;L5;A:YY=2*3;T:SS=\"ab\";ET";
    const char* second = "N;E;KI;J5,1,NE,1;A:XX=7;ET;L5;A:YY=2+3;T:SS=\"cd\";ET";
    m.run_section(first, Section::kI, 'T', RunKind::kPrinting);
    EXPECT_EQ(values(m, "XX YY"), "- 6");
    EXPECT_EQ(m.string_value("SS"), "ab");

    config::clear_variables(m.program);
    m.run_section(second, Section::kI, 'T', RunKind::kPrinting);
    EXPECT_EQ(values(m, "XX YY"), "7 -");
}

// A label computed from a parameter moves when the configuration is prepared again
// after CW changed: the jump goes where the new label table says.
TEST(RunCaches, PreparingAgainForgetsTheJumpTargets) {
    RunModel m;
    m.use_text("N;E;KI;J6,1,EQ,1;A:XX=1;ET;LCW-10;A:YY=1;ET");
    config::prepare_configuration(m.program);  // CW 16: label 6
    EXPECT_EQ(config::run_section(m.program, Section::kI, 'T', RunKind::kPrinting),
              RunEnd::kEndStatement);
    EXPECT_EQ(values(m, "XX YY"), "- 1");

    m.program.chars.ws.cw = 17;  // label 7; label 6 unset
    config::prepare_configuration(m.program);
    EXPECT_EQ(config::run_section(m.program, Section::kI, 'T', RunKind::kPrinting),
              RunEnd::kFinalDot);
    EXPECT_EQ(values(m, "XX YY"), "- -");
}

// The variables cleared under a compiled expression: its names are looked up again,
// so a name made in another slot now is read from there.
TEST(RunCaches, ClearedVariablesAreLookedUpAgain) {
    RunModel m;
    m.use_text(";A:KK=5;A:MM=7;A:XX=MM*10+KK;ET");
    EXPECT_EQ(config::run_configuration(m.program, 0, 'T', RunKind::kPrinting),
              RunEnd::kEndStatement);
    EXPECT_EQ(m.value("XX"), 75);
    config::clear_variables(m.program);
    // Now MM is made first and takes KK's old slot.
    config::set_numeric_variable(m.program, config::pack_name('M', 'M'), 1);
    EXPECT_EQ(config::run_configuration(m.program, 0, 'T', RunKind::kPrinting),
              RunEnd::kEndStatement);
    EXPECT_EQ(m.value("XX"), 75);
}

// ---- Statement ends -------------------------------------------------------------

TEST(RunCaches, AStatementEndIsTheNextSeparatorFromAnyPosition) {
    RunModel m;
    m.use_text("N;A:XX=1;;KI.");  // separators at 1, 8 and 9, the final "." at 12
    config::ConfigState& c = m.program.config;
    // Asked in an order that fills the table from the middle first.
    for (uint16_t from : {4, 8, 2, 0, 1, 9, 11, 10, 12, 200}) {
        uint16_t expected = from <= 1 ? 1 : from <= 8 ? 8 : from == 9 ? 9 : 12;
        EXPECT_EQ(config::statement_end(c, from), expected) << from;
    }
}

}  // namespace
