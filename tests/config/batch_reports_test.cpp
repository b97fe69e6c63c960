// A configuration run in batch mode: questions answered from the given answers, an
// unanswered one ending the run, pauses and refusals collected; no key is ever read
// (the model has no front end, so a key read would end the session).
#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"
#include "toolkit/reports.h"

namespace {

using config::RunKind;
using config_test::has_numeric;
using config_test::RunModel;

struct BatchModel : RunModel {
    BatchModel() { program.shell.reports.mode = shell::ReportMode::kBatch; }
    std::vector<std::string> lines() { return toolkit::take_reported_lines(program); }
};

struct AnswerCase {
    const char* statement;
    const char* answer;
    int32_t value;
};

class BatchAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(BatchAnswer, TakesTheAnswerGivenForTheVariable) {
    BatchModel m;
    m.program.shell.reports.answers["XX"] = GetParam().answer;
    EXPECT_NO_THROW(
        m.run(std::string(";") + GetParam().statement + ";A:YY=1;ET", 'T', RunKind::kPrinting));
    EXPECT_EQ(m.value("XX"), GetParam().value) << GetParam().statement;
    EXPECT_TRUE(has_numeric(m, "YY"));
    EXPECT_TRUE(m.lines().empty());
    EXPECT_FALSE(m.program.shell.reports.unanswered);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchAnswer,
                         testing::Values(AnswerCase{"#A:XX,\"Width? \"", "12", 12},
                                         AnswerCase{"$A:XX,\"Byte? \"", "4f", 0x4F},
                                         // cut to the twelve characters a person could type
                                         AnswerCase{"#A:XX,\"? \"", "12345678901234",
                                                    -1097262572}));

TEST(BatchQuestion, WithoutAnAnswerTheRunStopsAndTheQuestionIsNamed) {
    BatchModel m;
    m.program.shell.reports.answers["ZZ"] = "1";  // an answer to another question
    EXPECT_NO_THROW(m.run(";#A:XX,\"Cell width? \";A:YY=1;ET", 'T', RunKind::kPrinting));
    EXPECT_FALSE(has_numeric(m, "YY"));  // nothing after the question ran
    ASSERT_TRUE(m.program.shell.reports.unanswered);
    EXPECT_EQ(*m.program.shell.reports.unanswered, "XX");
    const std::vector<std::string> lines = m.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("XX"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Cell width?"), std::string::npos) << lines[0];
}

TEST(BatchPause, ReportsTheShownLineAndGoesOn) {
    BatchModel m;
    EXPECT_NO_THROW(
        m.run(";A:KK=65;$Q:KK,\"Code \";#R:**,\": cannot be sent.  Hit return.\";A:YY=1;ET", 'T',
              RunKind::kPrinting));
    EXPECT_TRUE(has_numeric(m, "YY"));
    const std::vector<std::string> lines = m.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Code 41: cannot be sent.  Hit return.");
}

// A warning that the format cannot keep the font whole is kept as a warning, not a
// failure. Unless warnings are accepted it abandons the run, as Esc would: with no
// one to ask, nothing is lost without consent.
TEST(BatchWarning, AbandonsTheRunUnlessWarningsAreAccepted) {
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted ? "accepted" : "not accepted");
        BatchModel m;
        m.program.shell.reports.accept_warnings = accepted;
        const config::RunEnd end =
            m.run(";#W:**,\" Codes above 511 are left out.\";A:YY=1;ET", 'T', RunKind::kPrinting);
        EXPECT_EQ(end == config::RunEnd::kAbandoned, !accepted);
        EXPECT_EQ(has_numeric(m, "YY"), accepted);
        EXPECT_EQ(m.program.shell.reports.warned, !accepted);
        EXPECT_TRUE(m.lines().empty()) << "a warning is no failure";
        EXPECT_EQ(toolkit::take_warnings(m.program),
                  std::vector<std::string>{"Codes above 511 are left out."});
    }
}

// A message longer than a row wraps on the console; the report holds all of it, and a
// second message does not carry the first one's text.
TEST(BatchPause, AMessageThatWrapsIsReportedWhole) {
    BatchModel m;
    const std::string text = "RH must be 1 to 65480 rows, the most a character holds; " +
                             std::string(40, 'x') + ".  Hit return.";
    EXPECT_NO_THROW(m.run(";#R:**,\"" + text + "\";#R:**,\"Second.\";ET", 'T', RunKind::kPrinting));
    EXPECT_EQ(m.lines(), (std::vector<std::string>{text, "Second."}));
}

// Text written on and on without a line end keeps only the end of its line, so the
// message that follows is reported with what stood just before it.
TEST(BatchPause, AnEndlessLineKeepsOnlyItsEnd) {
    BatchModel m;
    std::string run = ";A:KK=65;";
    for (int i = 0; i < 500; ++i) run += "$Q:KK,\"abcdefgh\";";
    EXPECT_NO_THROW(m.run(run + "#R:**,\"End.\";ET", 'T', RunKind::kPrinting));
    const std::vector<std::string> lines = m.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LE(lines[0].size(), 2048u);
    EXPECT_GT(lines[0].size(), 1000u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 14), "abcdefgh41End.");
}

TEST(BatchRefusal, AReadingRunWithoutMemoryForACharacterCollectsTheRefusal) {
    BatchModel m;
    m.input(std::string(4, '\0'));
    // CW 65535 by CH 65535: far beyond one record; the format check refuses it.
    EXPECT_NO_THROW(m.run(";A:CC=65;A:CW=65535;A:CH=65535;G;A:YY=1;ET", 'T', RunKind::kReading));
    EXPECT_FALSE(has_numeric(m, "YY"));  // the refusal ends the run
    const std::vector<std::string> lines = m.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), toolkit::kValueTooLarge);
    EXPECT_EQ(testsupport::console_row(m.pc.console, 1), std::string(80, ' '));  // nothing shown
}

}  // namespace
