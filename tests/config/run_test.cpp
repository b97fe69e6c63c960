// Configuration runs: sections and end statements, FP and FS, the keyboard poll, the
// statement budget, the time limit and the trace.
#include "config/run.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/front_end.h"
#include "run_fixture.h"

namespace {

using config::RunEnd;
using config::RunKind;
using config::Section;
using config_test::RunModel;

bool has_numeric(RunModel& m, std::string_view name) {
    return config::look_up_variable(m.program, config::pack_name(uint8_t(name[0]), uint8_t(name[1]))) ==
           config::VariableKind::kNumeric;
}

std::string row(RunModel& m, int n) {
    std::string text = testsupport::console_row(m.pc.console, n);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

constexpr const char* kTwoParts = "N;E;KI;A:AA=1;EI;A:BB=2;ET;KS;J1,CC,EQ,65;ESU;L1;ES";

TEST(Run, TheEntireFontRunsOnThroughEIToET) {
    RunModel m;
    EXPECT_EQ(m.run_section(kTwoParts, Section::kI, 'T', RunKind::kPrinting), RunEnd::kEndStatement);
    EXPECT_TRUE(has_numeric(m, "AA"));
    EXPECT_TRUE(has_numeric(m, "BB"));
    EXPECT_EQ(config::char_at(m.program.config, m.program.config.position + 1u), 'T');
}

TEST(Run, TheHeaderOnlyStopsAtEI) {
    RunModel m;
    EXPECT_EQ(m.run_section(kTwoParts, Section::kI, 'I', RunKind::kPrinting), RunEnd::kEndStatement);
    EXPECT_TRUE(has_numeric(m, "AA"));
    EXPECT_FALSE(has_numeric(m, "BB"));
}

TEST(Run, ESUReportsACodeNotFound) {
    RunModel m;
    EXPECT_EQ(m.run_section(kTwoParts, Section::kS, 'S', RunKind::kPrinting), RunEnd::kNotFound);
    m.program.config.numeric[config::kSlotCC].value = 65;
    EXPECT_EQ(config::run_section(m.program, Section::kS, 'S', RunKind::kPrinting),
              RunEnd::kEndStatement);
}

TEST(Run, AnUnsetSectionOrTheFinalDotEndsTheRun) {
    RunModel m;
    uint64_t before = m.program.config.run.statements_run;
    EXPECT_EQ(m.run_section(kTwoParts, Section::kO, 'T', RunKind::kPrinting), RunEnd::kFinalDot);
    EXPECT_EQ(m.program.config.run.statements_run, before);  // none ran

    RunModel n;
    EXPECT_EQ(n.run(";A:XX=1;A:YY=2", 'T', RunKind::kPrinting), RunEnd::kFinalDot);
    EXPECT_TRUE(has_numeric(n, "YY"));

    RunModel o;
    o.use_text(";A:XX=1;ET");
    EXPECT_EQ(config::run_configuration(o.program, 60000, 'T', RunKind::kPrinting), RunEnd::kFinalDot);
    EXPECT_FALSE(has_numeric(o, "XX"));
}

TEST(Run, ADotWhereAStatementLeftThePositionEndsTheRun) {
    RunModel m;
    EXPECT_EQ(m.run(";A:XX=1.5;A:YY=1;ET", 'T', RunKind::kPrinting), RunEnd::kFinalDot);
    EXPECT_EQ(m.value("XX"), 1);
    EXPECT_FALSE(has_numeric(m, "YY"));
}

TEST(Run, FilePositionAndSizeOfAReadingRun) {
    RunModel m;
    m.read(";A:F0=FP;A:SZ=FS;U:XX;W:XX;A:F3=FP;P:1;A:F1=FP;ET", std::string(5, 'x'));
    EXPECT_EQ(m.value("F0"), 0);
    EXPECT_EQ(m.value("SZ"), 5);
    EXPECT_EQ(m.value("F3"), 3);
    EXPECT_EQ(m.value("F1"), 1);
}

TEST(Run, FilePositionAndSizeOfAWritingRunThatAppends) {
    RunModel m;
    m.output();
    const uint8_t old[3] = {7, 8, 9};  // the copied backup of an appending save
    transfer::write_output(m.program, old, 3);
    m.run(";A:SZ=FS;A:F0=FP;U:1;A:F1=FP;ET", 'T', RunKind::kWriting);
    EXPECT_EQ(m.value("SZ"), 3);
    EXPECT_EQ(m.value("F0"), 3);
    EXPECT_EQ(m.value("F1"), 4);
    EXPECT_EQ(m.written(), config_test::bytes({7, 8, 9, 1}));
}

TEST(Run, APrintingRunLeavesFPAndFSAlone) {
    RunModel m;
    m.program.config.numeric[config::kSlotFP].value = 77;
    m.program.config.numeric[config::kSlotFS].value = 88;
    m.run(";U:1;A:XX=FP+FS;ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(m.value("XX"), 165);
}

// ---- The keyboard poll --------------------------------------------------------

TEST(Run, EscAbandonsTheRun) {
    RunModel m;
    m.type("\x1b");
    EXPECT_EQ(m.run(";A:XX=1;ET", 'T', RunKind::kPrinting), RunEnd::kAbandoned);
    EXPECT_FALSE(has_numeric(m, "XX"));
}

TEST(Run, AFunctionKeyOnlySetsThePendingKey) {
    RunModel m;
    platform::push_extended_key(m.pc.keyboard, platform::scan::kF4);
    EXPECT_EQ(m.run(";A:XX=1;ET", 'T', RunKind::kPrinting), RunEnd::kEndStatement);
    EXPECT_EQ(m.program.shell.pending_key, platform::scan::kF4);
    EXPECT_TRUE(has_numeric(m, "XX"));
}

TEST(Run, OtherKeysAreDropped) {
    RunModel m;
    m.type("7+");
    EXPECT_EQ(m.run(";A:XX=1;A:YY=1;ET", 'T', RunKind::kPrinting), RunEnd::kEndStatement);
    EXPECT_TRUE(m.pc.keyboard.buffer.empty());
    EXPECT_EQ(m.program.shell.pending_key, 0);
}

// A front end whose person presses Esc after a while, as during an endless loop.
class EscAfterPolls : public platform::FrontEnd {
public:
    explicit EscAfterPolls(int polls_until_esc) : polls_left_(polls_until_esc) {}
    void present(platform::Machine&) override {}
    void poll(platform::Machine& pc) override {
        ++polls;
        if (--polls_left_ == 0) platform::push_key(pc.keyboard, platform::kEsc);
    }
    void wait(platform::Machine&, int) override { throw platform::SessionEnd{3}; }
    int polls = 0;

private:
    int polls_left_;
};

TEST(Run, EscEndsALoopThatNeverEnds) {
    RunModel m;
    EscAfterPolls person(20);
    m.pc.front_end = &person;
    EXPECT_EQ(m.run_section("N;E;KI;L1;A:NN=NN+1;J1,1,EQ,1;ET", Section::kI, 'T', RunKind::kPrinting),
              RunEnd::kAbandoned);
    EXPECT_EQ(person.polls, 20);
    EXPECT_GT(m.value("NN"), 100);
}

TEST(Run, TheTimeLimitEndsALoopThatNeverEnds) {
    RunModel m;
    m.keys("");
    m.front_end = std::make_unique<frontends::headless::HeadlessFrontEnd>(*m.script, 50);
    m.pc.front_end = m.front_end.get();
    try {
        m.run_section("N;E;KI;L1;J1,1,EQ,1;ET", Section::kI, 'T', RunKind::kPrinting);
        ADD_FAILURE() << "the run ended by itself";
    } catch (const platform::SessionEnd& end) {
        EXPECT_EQ(end.exit_status, frontends::headless::kTimedOutStatus);
    }
}

TEST(Run, TheStatementBudgetEndsARun) {
    RunModel m;
    m.program.config.run.statement_budget = 1000;
    uint64_t before = m.program.config.run.statements_run;
    EXPECT_EQ(m.run_section("N;E;KI;L1;J1,1,EQ,1;ET", Section::kI, 'T', RunKind::kPrinting),
              RunEnd::kBudgetSpent);
    EXPECT_EQ(m.program.config.run.statements_run - before, 1000u);
    EXPECT_EQ(m.program.config.run.statement_budget, 0);
}

// ---- The trace ----------------------------------------------------------------

TEST(Run, TheTraceShowsEachStatementAndWaitsForReturn) {
    RunModel m;
    m.program.config.run.trace = true;
    m.keys("<Enter><Enter><Enter><Enter>");
    EXPECT_NO_THROW(m.run(";A:XX=65;T:S1=\"ab\";K;ET", 'T', RunKind::kPrinting));
    EXPECT_EQ(row(m, 1), "A:XX=65 Value=65(dec) =0041(hex)");
    EXPECT_EQ(row(m, 2), "T:S1=\"ab\" Text=\"ab\"");
    EXPECT_EQ(row(m, 3), "K");
    EXPECT_EQ(row(m, 4), "ET");
    EXPECT_EQ(m.script->delivered(), 4u);
}

TEST(Run, TheTraceOfDataStatementsAndNegativeValues) {
    RunModel m;
    m.program.config.run.trace = true;
    m.keys("<Enter><Enter><Enter>");
    m.input(config_test::bytes({0xFF}));
    EXPECT_NO_THROW(m.run(";S:XX;#Q:XX,\"\";ET", 'T', RunKind::kReading));
    EXPECT_EQ(row(m, 1), "S:XX Value=-1(dec) =FFFF(hex)");
    EXPECT_EQ(row(m, 2), "#Q:XX,\"\"-1 Value=-1(dec) =FFFF(hex)");
}

TEST(Run, TheTraceIsOffWithoutTheSwitch) {
    RunModel m;
    m.run(";A:XX=65;ET", 'T', RunKind::kPrinting);
    EXPECT_EQ(row(m, 1), "");
}

}  // namespace
