// The shared test harness itself: golden files and sessions that call one function.
#include "support/harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/console.h"

namespace testsupport {
namespace {

// The path lies in the source tree and has to agree with the one expect_golden builds, since the
// tests below write and read its files directly.
std::string golden_path(const std::string& name) {
    return std::string(QUILLON_SOURCE_DIR) + "/tests/e2e/golden/" + name + ".txt";
}

// A file that cannot be opened reads as an empty string, so the result does not tell a missing
// file from an empty one. Binary mode keeps line ends as they are.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A golden name of this process alone, removed with both its files at the end.
struct ScratchGolden {
    // The name is the same for every instance in one process, so two must not be alive at once;
    // each test's instance cleans up before the next test starts.
    ScratchGolden() : name("harness-scratch-" + std::to_string(::getpid())) {}
    ~ScratchGolden() {
        // Removing a file that is not there is no error, so a test need not have created both.
        std::filesystem::remove(golden_path(name));
        std::filesystem::remove(golden_path(name + "-ACTUAL"));
    }
    std::string name;
};

TEST(Harness, MissingGoldenIsWrittenAndFails) {
    ScratchGolden golden;
    // The macro passes only if the statement raises exactly one non-fatal failure whose text
    // contains the given words; the failure then does not count against this test.
    EXPECT_NONFATAL_FAILURE(expect_golden(golden.name, "one\ntwo\n"), "was missing");
    EXPECT_EQ(read(golden_path(golden.name)), "one\ntwo\n");
    expect_golden(golden.name, "one\ntwo\n");  // now it matches
}

TEST(Harness, MismatchWritesActualBesideAndNamesTheLine) {
    ScratchGolden golden;
    {
        // The inner block closes the stream, which flushes the text to disk before expect_golden
        // reads it.
        std::ofstream out(golden_path(golden.name), std::ios::binary);
        out << "one\ntwo\nthree\n";
    }
    EXPECT_NONFATAL_FAILURE(expect_golden(golden.name, "one\n2\nthree\n"), "at line 2");
    EXPECT_EQ(read(golden_path(golden.name + "-ACTUAL")), "one\n2\nthree\n");
    EXPECT_EQ(read(golden_path(golden.name)), "one\ntwo\nthree\n") << "the golden stays";
    expect_golden(golden.name, "one\ntwo\nthree\n");
    EXPECT_FALSE(std::filesystem::exists(golden_path(golden.name + "-ACTUAL")))
        << "a match removes the stale actual file";
}

TEST(Harness, CallTypesKeysAndTellsWhetherTheFunctionReturned) {
    Session session;
    std::string line;
    // Backspace takes back the b, so the keys a, b, Bksp, c, Enter leave "ac". The function
    // returned, hence true and the exit status -1.
    EXPECT_TRUE(session.call("ab<Bksp>c<Enter>",
                             [&](Program& p) { line = platform::read_line(p.pc, 79); }));
    EXPECT_EQ(line, "ac");
    EXPECT_EQ(session.exit_status(), -1);
    // The blank third cell shows that c was drawn over the b and not after it.
    EXPECT_EQ(session.row(1).substr(0, 3), "ac ");

    EXPECT_FALSE(session.call("xy", [&](Program& p) { line = platform::read_line(p.pc, 79); }))
        << "the script ran out before Enter";
    EXPECT_EQ(session.exit_status(), 3);
    // Only x and y are counted, not the five keys of the first call on the same session.
    EXPECT_EQ(session.keys_delivered(), 2u);
}

TEST(Harness, RunGivesTheProgramsExitStatus) {
    Session quits;
    EXPECT_EQ(quits.run("<F9>y"), 0);
    EXPECT_EQ(quits.exit_status(), 0);
    Session runs_out;
    // Answering n keeps the program running until the script is used up, which gives status 3 and
    // leaves its screen readable.
    EXPECT_EQ(runs_out.run("<F9>n"), 3);
    EXPECT_NE(runs_out.screen().find("F9-Quit"), std::string::npos) << runs_out.screen();
}

TEST(Harness, UnparsableScriptFailsTheTest) {
    Session session;
    EXPECT_NONFATAL_FAILURE(session.call("<Nope>", [](Program&) {}), "unknown key name <Nope>");
}

TEST(Harness, SettingsReachTheMachine) {
    SessionSettings settings;
    settings.adaptor = {platform::adaptor::kHercMono, 0};
    settings.mouse_present = false;
    settings.heap_budget = 4096;
    // The settings have to be complete here, because the session takes them in its constructor.
    Session session(settings);
    EXPECT_EQ(session.pc().adaptor.adaptor, platform::adaptor::kHercMono);
    EXPECT_FALSE(session.pc().mouse.present);
    EXPECT_EQ(session.pc().heap.budget(), 4096u);
    EXPECT_EQ(session.pc().printer.destination, session.printer_path());
    // The printer file exists before anything has been printed.
    EXPECT_TRUE(std::filesystem::exists(session.printer_path()));
}

}  // namespace
}  // namespace testsupport
