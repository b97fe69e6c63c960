// The terminal front end in a real terminal: the program runs in a detached tmux
// session of 80 x 25; keys go in with send-keys and the screen comes back with
// capture-pane.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"
#include "support/tmux_session.h"

namespace {

using testsupport::shell_output;
using Tmux = testsupport::TmuxSession;

std::string quoted(const std::string& text) { return testsupport::shell_quoted(text); }

// The shell command that runs the program in the terminal front end inside dir with
// the extra arguments; the shell stays after it so that its exit status can be read.
std::string terminal_session(const testsupport::TempDir& dir, const std::string& arguments) {
    return "cd " + quoted(dir.path()) + " && LC_ALL=C.UTF-8 TERM=screen " + quoted(QUILLON_BINARY) +
           " --frontend terminal" + arguments + "; echo \"exit status $?\"; sleep 60";
}

TEST(TerminalTmux, ShowsTheMainMenuWithItsFrameAndQuitsWithF9AndY) {
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    Tmux tmux;
    const std::string program = terminal_session(dir, "");
    ASSERT_TRUE(tmux.run("new-session -d -x 80 -y 25 -s main " + quoted(program)));

    std::string screen;
    ASSERT_TRUE(tmux.wait_for({"F9-Quit", "\xE2\x95\x94", "\xE2\x95\x90", "\xE2\x95\x91"}, screen))
        << "the main menu in its double frame:\n"
        << screen;

    ASSERT_TRUE(tmux.run("send-keys -t main F9"));
    ASSERT_TRUE(tmux.wait_for({"Are you sure you want to quit? (y/n):"}, screen)) << screen;
    ASSERT_TRUE(tmux.run("send-keys -t main y"));
    EXPECT_TRUE(tmux.wait_for({"exit status 0"}, screen)) << screen;
    EXPECT_EQ(screen.find("F9-Quit"), std::string::npos)
        << "the terminal is given back without the program's screen:\n"
        << screen;
}

// Prints "modes: icanon echo ." when line editing and echo are on, with a "-" before
// each that is off.
const std::string kTerminalModes =
    "echo \"modes: $(stty -a | grep -o -w -e '-\\?icanon' -e '-\\?echo' | tr '\\n' ' ').\"";

// Every way the process can be ended from outside, or by a crash, gives the
// terminal back in its ordinary mode (echo and line editing on).
TEST(TerminalTmux, RestoresTheTerminalOnSignals) {
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* what;
        int signal_number;  // sent with kill(); 0: Ctrl-C typed
        int status;
    };
    const Case cases[] = {
        {"Ctrl-C", 0, 128 + SIGINT},
        {"SIGTERM", SIGTERM, 128 + SIGTERM},
        {"SIGHUP", SIGHUP, 128 + SIGHUP},
        {"crash (SIGSEGV)", SIGSEGV, 128 + SIGSEGV},
        {"abort (SIGABRT)", SIGABRT, 128 + SIGABRT},
        {"SIGQUIT", SIGQUIT, 128 + SIGQUIT},
        {"SIGALRM", SIGALRM, 128 + SIGALRM},
        {"SIGVTALRM", SIGVTALRM, 128 + SIGVTALRM},
        {"SIGXCPU", SIGXCPU, 128 + SIGXCPU},
        {"SIGPIPE", SIGPIPE, 128 + SIGPIPE},
        {"SIGUSR1", SIGUSR1, 128 + SIGUSR1},
        {"SIGUSR2", SIGUSR2, 128 + SIGUSR2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        Tmux tmux;
        // The shell traps Ctrl-C so that it lives on to report (the program does not
        // inherit a trap); the program's process id is left in a file for kill().
        const std::string program = "trap : INT; ulimit -c 0; cd " + quoted(dir.path()) +
                                    " && LC_ALL=C.UTF-8 TERM=screen sh -c 'echo $$ > pid; exec "
                                    "\"$0\" --frontend terminal' " +
                                    quoted(QUILLON_BINARY) + "; echo \"exit status $?\"; " +
                                    kTerminalModes + "; sleep 60";
        ASSERT_TRUE(tmux.run("new-session -d -x 80 -y 25 -s main " + quoted(program)));
        std::string screen;
        ASSERT_TRUE(tmux.wait_for({"F9-Quit"}, screen)) << screen;
        if (c.signal_number == 0) {
            ASSERT_TRUE(tmux.run("send-keys -t main C-c"));
        } else {
            const int pid = std::atoi(testsupport::read_file_text(dir.file("pid")).c_str());
            ASSERT_GT(pid, 0);
            ASSERT_EQ(::kill(pid, c.signal_number), 0);
        }
        ASSERT_TRUE(tmux.wait_for({"exit status " + std::to_string(c.status), "modes:"}, screen))
            << screen;
        EXPECT_NE(screen.find("modes: icanon echo ."), std::string::npos) << screen;
        EXPECT_EQ(screen.find("F9-Quit"), std::string::npos) << screen;
        EXPECT_FALSE(tmux.alternate_screen()) << "the alternate screen is left";
    }
}

// A signal that is ignored goes on being ignored: SIGXFSZ, which the program ignores
// so that a file-size limit is a write error, and SIGUSR1 when the shell that
// started the program ignored it. The program runs on and quits as usual.
TEST(TerminalTmux, IgnoredSignalsStayIgnored) {
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    Tmux tmux;
    const std::string program = "cd " + quoted(dir.path()) +
                                " && LC_ALL=C.UTF-8 TERM=screen sh -c 'trap \"\" USR1; echo $$ > "
                                "pid; exec \"$0\" --frontend terminal' " +
                                quoted(QUILLON_BINARY) + "; echo \"exit status $?\"; sleep 60";
    ASSERT_TRUE(tmux.run("new-session -d -x 80 -y 25 -s main " + quoted(program)));
    std::string screen;
    ASSERT_TRUE(tmux.wait_for({"F9-Quit"}, screen)) << screen;
    const int pid = std::atoi(testsupport::read_file_text(dir.file("pid")).c_str());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGXFSZ), 0);
    ASSERT_EQ(::kill(pid, SIGUSR1), 0);
    ASSERT_TRUE(tmux.run("send-keys -t main F9"));
    ASSERT_TRUE(tmux.wait_for({"Are you sure you want to quit? (y/n):"}, screen)) << screen;
    ASSERT_TRUE(tmux.run("send-keys -t main y"));
    EXPECT_TRUE(tmux.wait_for({"exit status 0"}, screen)) << screen;
    EXPECT_FALSE(tmux.alternate_screen());
}

// A session killed in the middle of a save (here a configuration that never ends
// its writing run) gives the terminal back and leaves no temporary file: the
// terminal's handler hands the signal on to the one that removes it.
TEST(TerminalTmux, ASessionKilledWhileSavingLeavesNoTemporaryFile) {
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    ASSERT_TRUE(configtest::copy_configuration(
        "raw.cfg", dir.file("looping.cfg"), {"\nKO;\n", "\nKO;\nY:\"x\";\nL99;\nJ99,0,EQ,0;\n"}));
    const std::string keys = configtest::choose_configuration_keys("<F6>", "looping.cfg") +
                             configtest::save_font_keys("out.raw");
    Tmux tmux;
    const std::string program =
        "cd " + quoted(dir.path()) +
        " && LC_ALL=C.UTF-8 TERM=screen sh -c 'echo $$ > pid; exec \"$0\" --frontend terminal "
        "--keys-text \"$1\"' " +
        quoted(QUILLON_BINARY) + " " + quoted(keys) + "; echo \"exit status $?\"; " +
        kTerminalModes + "; sleep 60";
    ASSERT_TRUE(tmux.run("new-session -d -x 80 -y 25 -s main " + quoted(program)));
    const auto saving = [&dir] {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind(".out.raw.", 0) == 0) return true;
        return false;
    };
    const auto by = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!saving() && std::chrono::steady_clock::now() < by)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(saving()) << "the save's temporary file never appeared";
    const int pid = std::atoi(testsupport::read_file_text(dir.file("pid")).c_str());
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    std::string screen;
    ASSERT_TRUE(tmux.wait_for({"exit status " + std::to_string(128 + SIGTERM), "modes:"}, screen))
        << screen;
    EXPECT_NE(screen.find("modes: icanon echo ."), std::string::npos) << screen;
    EXPECT_FALSE(saving()) << "the temporary file is left";
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.raw")));
}

TEST(TerminalTmux, SmallTerminalShowsANotice) {
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    Tmux tmux;
    const std::string program = terminal_session(dir, "");
    ASSERT_TRUE(tmux.run("new-session -d -x 60 -y 20 -s main " + quoted(program)));
    std::string screen;
    // The whole notice, sizes included, within the 60 columns: no line wraps.
    ASSERT_TRUE(tmux.wait_for({"at least 80 x 25", "this one is 60", "x 20."}, screen)) << screen;
    ASSERT_TRUE(tmux.run("resize-window -t main -x 80 -y 25"));
    ASSERT_TRUE(tmux.wait_for({"F9-Quit"}, screen)) << "redrawn once large enough:\n" << screen;
    ASSERT_TRUE(tmux.run("send-keys -t main F9"));
    ASSERT_TRUE(tmux.wait_for({"Are you sure"}, screen)) << screen;
    ASSERT_TRUE(tmux.run("send-keys -t main Y"));
    EXPECT_TRUE(tmux.wait_for({"exit status 0"}, screen)) << screen;
}

TEST(TerminalTmux, ScriptKeysAreTypedFirstThenThePersonsFollow) {
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    Tmux tmux;
    const std::string program = terminal_session(dir, " --keys-text '<F9>'");
    ASSERT_TRUE(tmux.run("new-session -d -x 80 -y 25 -s main " + quoted(program)));
    std::string screen;
    ASSERT_TRUE(tmux.wait_for({"Are you sure you want to quit? (y/n):"}, screen))
        << "the script's F9 asked the question:\n"
        << screen;
    ASSERT_TRUE(tmux.run("send-keys -t main y"));
    EXPECT_TRUE(tmux.wait_for({"exit status 0"}, screen)) << screen;
}

TEST(TerminalTmux, GraphicsModeShowsANoticeInstead) {
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    Tmux tmux;
    const std::string program = terminal_session(dir, " --adaptor vga");
    ASSERT_TRUE(tmux.run("new-session -d -x 80 -y 25 -s main " + quoted(program)));
    std::string screen;
    ASSERT_TRUE(tmux.wait_for({"F9-Quit"}, screen)) << screen;
    ASSERT_TRUE(tmux.run("send-keys -t main F3"));
    ASSERT_TRUE(tmux.wait_for({"Graphics is shown only in the window front end"}, screen))
        << screen;
    EXPECT_EQ(screen.find("F9-Quit"), std::string::npos) << screen;
    ASSERT_TRUE(tmux.run("send-keys -t main Escape"));
    ASSERT_TRUE(tmux.wait_for({"F9-Quit"}, screen)) << "back in text after Esc:\n" << screen;
    EXPECT_EQ(screen.find("Graphics is shown only"), std::string::npos) << screen;
}

}  // namespace
