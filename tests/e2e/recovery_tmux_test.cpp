// Unsaved edits survive the end of a session from outside: a hang-up, a kill and
// Ctrl+C in the terminal each leave the font in its recovery file beside FO, and the
// next start restores it; the font then saved is byte for byte the one edited.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"
#include "support/tmux_session.h"

namespace {

using configtest::Bytes;
using testsupport::shell_output;

// A PSF1 font of 256 glyphs, 8 x 16, each of a pattern of its own.
Bytes psf1_font() {
    Bytes font = {0x36, 0x04, 0x00, 16};
    for (int code = 0; code < 256; ++code)
        for (int y = 0; y < 16; ++y) font.push_back(static_cast<uint8_t>(code * 7 + y * 13 + 1));
    return font;
}

void put_font_and_configuration(const testsupport::TempDir& dir) {
    const std::string config =
        testsupport::read_file_text(std::string(QUILLON_SOURCE_DIR) + "/configs/psf1.cfg");
    ASSERT_FALSE(config.empty());
    ASSERT_TRUE(configtest::write_file(dir.file("psf1.cfg"), config));
    ASSERT_TRUE(configtest::write_file(dir.file("in.psf"), psf1_font()));
}

// Load, FO set, three dots of "A" changed on the design screen, back at the main menu.
const std::string kEditKeys = configtest::load_font_keys("psf1.cfg", "in.psf") +
                              "<F6>FOout.psf<Enter><Esc><F2>S41<Enter><Ins><Right><Right><Ins>"
                              "<Esc><Esc>";

testsupport::BinaryResult run_headless(const testsupport::TempDir& dir, const std::string& keys) {
    testsupport::BinaryRun run;
    run.args = {"--headless", "--keys-text", keys, "--screen", dir.file("screen.txt")};
    run.working_directory = dir.path();
    run.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QUILLON_HEAP", ""}};
    return testsupport::run_binary(run);
}

// The bytes the edit gives when saved at once.
Bytes edited_font() {
    testsupport::TempDir dir;
    put_font_and_configuration(dir);
    const testsupport::BinaryResult r =
        run_headless(dir, kEditKeys + configtest::save_font_keys("out.psf") + configtest::kQuit);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    return configtest::read_bytes(dir.file("out.psf"));
}

TEST(RecoveryTmux, HangUpKillAndCtrlCKeepTheEditsForTheNextStart) {
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    const Bytes expected = edited_font();
    ASSERT_EQ(expected.size(), psf1_font().size());
    ASSERT_NE(expected, psf1_font());
    struct Case {
        const char* what;
        int signal_number;  // sent with kill(); 0: Ctrl-C typed
        int status;
    };
    const Case cases[] = {
        {"SIGHUP", SIGHUP, 128 + SIGHUP},
        {"SIGTERM", SIGTERM, 128 + SIGTERM},
        {"Ctrl-C, then the quit question answered yes", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        put_font_and_configuration(dir);
        testsupport::TmuxSession tmux;
        const std::string program =
            "trap : INT; cd " + testsupport::shell_quoted(dir.path()) +
            " && LC_ALL=C.UTF-8 TERM=screen sh -c 'echo $$ > pid; exec \"$0\" --frontend "
            "terminal --keys-text \"$1\"' " +
            testsupport::shell_quoted(QUILLON_BINARY) + " " +
            testsupport::shell_quoted(kEditKeys + "<F1>") + "; echo \"exit status $?\"; sleep 60";
        ASSERT_TRUE(
            tmux.run("new-session -d -x 80 -y 25 -s main " + testsupport::shell_quoted(program)));
        std::string screen;
        // The help screen, shown last, says that the script's edits are done.
        ASSERT_TRUE(tmux.wait_for({"Ctrl+T shows a line of text set in the font."}, screen))
            << screen;
        if (c.signal_number == 0) {
            ASSERT_TRUE(tmux.run("send-keys -t main C-c"));
            ASSERT_TRUE(tmux.wait_for({"Are you sure you want to quit? (y/n):"}, screen)) << screen;
            ASSERT_TRUE(tmux.run("send-keys -t main y"));
        } else {
            const int pid = std::atoi(testsupport::read_file_text(dir.file("pid")).c_str());
            ASSERT_GT(pid, 0);
            ASSERT_EQ(::kill(pid, c.signal_number), 0);
        }
        ASSERT_TRUE(tmux.wait_for({"exit status " + std::to_string(c.status)}, screen)) << screen;
        EXPECT_EQ(testsupport::read_file_text(dir.file("out.psf.save")).substr(0, 19),
                  "QUILLON RECOVERY 2\n");
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.psf")));

        // The next start offers the edits back, in the words of the manual (3.11);
        // restored, they save as they were made.
        const testsupport::BinaryResult offered = run_headless(dir, "");
        EXPECT_EQ(offered.exit_status, 3) << "the script ends at the question";
        const std::string shown = testsupport::read_file_text(dir.file("screen.txt"));
        for (const char* line : {" out.psf.save holds 256 characters with edits to out.psf",
                                 " that were not saved.", " Restore them? (y/n):"})
            EXPECT_NE(shown.find(line), std::string::npos) << line << "\n" << shown;
        // Declined, the offer stands: a save of another font keeps the file.
        const testsupport::BinaryResult declined =
            run_headless(dir, "n" + configtest::save_font_keys("out.psf") + configtest::kQuit);
        EXPECT_EQ(declined.exit_status, 0) << declined.err;
        EXPECT_TRUE(std::filesystem::exists(dir.file("out.psf.save")));
        const testsupport::BinaryResult next =
            run_headless(dir, "y" + configtest::save_font_keys("out.psf") + configtest::kQuit);
        ASSERT_EQ(next.exit_status, 0) << next.err;
        EXPECT_EQ(configtest::read_bytes(dir.file("out.psf")), expected);
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.psf.save")))
            << "the save of the whole font removes the recovery file";
    }
}

// Without unsaved edits Ctrl-C ends the session at once, as it always has, and no
// recovery file is written.
TEST(RecoveryTmux, CtrlCWithoutEditsEndsAtOnce) {
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    testsupport::TmuxSession tmux;
    const std::string program = "trap : INT; cd " + testsupport::shell_quoted(dir.path()) +
                                " && LC_ALL=C.UTF-8 TERM=screen " +
                                testsupport::shell_quoted(QUILLON_BINARY) +
                                " --frontend terminal; echo \"exit status $?\"; sleep 60";
    ASSERT_TRUE(
        tmux.run("new-session -d -x 80 -y 25 -s main " + testsupport::shell_quoted(program)));
    std::string screen;
    ASSERT_TRUE(tmux.wait_for({"F9-Quit"}, screen)) << screen;
    ASSERT_TRUE(tmux.run("send-keys -t main C-c"));
    ASSERT_TRUE(tmux.wait_for({"exit status " + std::to_string(128 + SIGINT)}, screen)) << screen;
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
