// The one reporting path: a person sees the line and the pause; batch mode collects
// the lines and never reads a key.
#include "toolkit/reports.h"

#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"

namespace {

// The single Enter is used up by the pause, not by the report itself. The report ends its line, so
// the pause text starts at the left edge of row 2.
TEST(Reports, InteractiveWritesTheLineAndPausesForReturn) {
    testsupport::Session s;
    ASSERT_TRUE(s.call("<Enter>", [](Program& p) { toolkit::report_no_memory(p); }));
    EXPECT_EQ(s.row(1).substr(0, 38), " Value too large or not enough memory.");
    EXPECT_EQ(s.row(2).substr(0, 27), "Hit Return to continue. . .");
    EXPECT_EQ(s.keys_delivered(), 1u);
    // Without Return the pause keeps waiting.
    testsupport::Session waiting;
    // An empty script ends the session at the first wait for a key, so false here means that the
    // pause did wait.
    EXPECT_FALSE(waiting.call("", [](Program& p) { toolkit::report_and_pause(p, " No."); }));
}

// The script is empty, so a report that waited for a key would end the session and make the call
// return false. Row 1 stays blank because the lines go to the list, not to the screen.
TEST(Reports, BatchCollectsEveryKindOfReportAndWaitsForNothing) {
    testsupport::Session s;
    Program& program = s.program();
    program.shell.reports.mode = shell::ReportMode::kBatch;
    ASSERT_TRUE(s.call("", [](Program& p) {
        toolkit::report(p, "Values too large.");
        toolkit::report_no_memory(p);
        toolkit::pause_after_report(p);
        toolkit::report_and_pause(p, " Old data for code 41 is replaced.");
    }));
    EXPECT_EQ(s.keys_delivered(), 0u);
    EXPECT_EQ(s.row(1), std::string(80, ' '));
    // Four calls give three lines: the pause on its own adds none, and report_and_pause adds just
    // its text. The lines keep the order of the calls.
    const std::vector<std::string> lines = toolkit::take_reported_lines(program);
    const std::vector<std::string> expected = {"Values too large.",
                                               std::string(toolkit::kValueTooLarge),
                                               " Old data for code 41 is replaced."};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(toolkit::take_reported_lines(program).empty());  // taken once
}

// The question takes "42" and the first Enter, which is not part of the answer; the second Enter
// ends the pause. That makes four keys, so neither step read more or fewer than its own.
TEST(Reports, InteractiveQuestionsAndPausesReadTheKeyboard) {
    testsupport::Session s;
    std::optional<std::string> answer;
    ASSERT_TRUE(s.call("42<Enter><Enter>", [&](Program& p) {
        answer = toolkit::configuration_question(p, 0x5858, 12);
        toolkit::configuration_pause(p, 79);
    }));
    EXPECT_EQ(answer, "42");
    EXPECT_EQ(s.keys_delivered(), 4u);
}

}  // namespace
