// The font overview in a real terminal: the program runs in a detached tmux session,
// loads a console font and opens the overview; the pane is made larger, the overview
// follows it, and a left click (the terminal's X10 mouse report) on a glyph opens
// the design screen on that glyph's code. The text preview follows a resize too.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/harness.h"
#include "support/tmux_session.h"

namespace {

using testsupport::shell_output;
using testsupport::shell_quoted;

// xterm's X10 mouse report of a press (button 0 left) or release (3) at a cell, as
// hex bytes for send-keys -H.
std::string x10_report(int button, int column, int row) {
    char text[64];
    std::snprintf(text, sizeof text, "1b 5b 4d %02x %02x %02x", 32 + button, 33 + column, 33 + row);
    return text;
}

// The row (from 0) of the first line of the capture that starts with the text.
int row_starting_with(const std::string& screen, const std::string& text) {
    int row = 0;
    for (size_t start = 0; start < screen.size(); ++row) {
        if (screen.compare(start, text.size(), text) == 0) return row;
        const size_t end = screen.find('\n', start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return -1;
}

const std::string kFont = "/usr/share/consolefonts/Lat15-VGA16.psf.gz";

// The console font as lat15.psf in the directory of the program's run.
bool unpack_font(const testsupport::TempDir& dir) {
    return shell_output("gzip -dc " + shell_quoted(kFont) + " > " +
                        shell_quoted(dir.file("lat15.psf")));
}

TEST(TerminalOverview, FollowsAResizeAndOpensTheGlyphClicked) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << kFont << " is not installed";
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    ASSERT_TRUE(unpack_font(dir));
    const std::string script = "<F4>CFpsf1.cfg<Enter>FIlat15.psf<Enter>1<Esc><F2>O";
    const std::string command = testsupport::terminal_program_command(dir.path(), script);
    testsupport::TmuxSession pane;
    ASSERT_TRUE(pane.run("new-session -d -x 80 -y 25 -s main " + shell_quoted(command)));
    std::string screen;
    // The load leaves FF current: rows C0 to F0 of all 16 columns are shown.
    ASSERT_TRUE(pane.wait_for({"Code FF  8x16", "F0 "}, screen)) << screen;
    EXPECT_EQ(row_starting_with(screen, "Code FF"), 23) << screen;

    // 120 x 40 holds 16 columns and 7 rows in braille: rows 90 to F0.
    ASSERT_TRUE(pane.run("resize-window -t main -x 120 -y 40"));
    ASSERT_TRUE(pane.wait_for({"Code FF  8x16", "90 "}, screen)) << screen;
    EXPECT_EQ(row_starting_with(screen, "Code FF"), 38) << screen;
    EXPECT_EQ(row_starting_with(screen, "Enter=Design"), 39) << screen;

    // A click in the middle of the glyph of F5: table column 5, after the labels'
    // three columns; a cell is a frame line and four braille cells.
    const int row = row_starting_with(screen, "F0 ");
    ASSERT_GT(row, 0) << screen;
    const int column = 3 + 5 * 5 + 1 + 2;
    ASSERT_TRUE(pane.run("send-keys -t main -H " + x10_report(0, column, row)));
    ASSERT_TRUE(pane.run("send-keys -t main -H " + x10_report(3, column, row)));
    ASSERT_TRUE(pane.wait_for({"Code: F5", "X=0"}, screen)) << screen;

    ASSERT_TRUE(pane.run("send-keys -t main F9"));
    ASSERT_TRUE(pane.wait_for({"quit"}, screen)) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main y"));
    ASSERT_TRUE(pane.wait_for({"exit status 0"}, screen)) << screen;
}

// The capture padded as --screen writes rows: each line to 80 characters, 25 lines.
std::string as_screen_rows(const std::string& capture) {
    std::string out;
    int rows = 0;
    for (size_t start = 0; start < capture.size() && rows < 25; ++rows) {
        size_t end = capture.find('\n', start);
        if (end == std::string::npos) end = capture.size();
        const std::string line = capture.substr(start, end - start);
        int characters = 0;
        for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        out += line + std::string(static_cast<size_t>(std::max(0, 80 - characters)), ' ') + '\n';
        start = end + 1;
    }
    for (; rows < 25; ++rows) out += std::string(80, ' ') + '\n';
    return out;
}

// The terminal's own rendering of the braille overview at 80 x 25 is the screen
// --screen writes for it: 64 glyphs in braille patterns, and the legend.
TEST(TerminalOverview, ShowsTheBrailleTableAsTheGoldenScreen) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << kFont << " is not installed";
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    ASSERT_TRUE(unpack_font(dir));
    const std::string script =
        "<F4>CFpsf1.cfg<Enter>FIlat15.psf<Enter>1<Esc><F2>D41<Enter><Esc><F2>O";
    testsupport::TmuxSession pane;
    ASSERT_TRUE(pane.run("new-session -d -x 80 -y 25 -s main " +
                         shell_quoted(testsupport::terminal_program_command(dir.path(), script))));
    std::string screen;
    ASSERT_TRUE(pane.wait_for({"Code FF  8x16", "has all 8 set"}, screen)) << screen;
    testsupport::expect_golden("text_overview_braille", as_screen_rows(screen));
}

// The preview drawn anew at the new size while it is open: its help line on the new
// last row.
TEST(TerminalOverview, ThePreviewFollowsAResize) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << kFont << " is not installed";
    if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
    testsupport::TempDir dir;
    ASSERT_TRUE(unpack_font(dir));
    const std::string script = "<F4>CFpsf1.cfg<Enter>FIlat15.psf<Enter>1<Esc><F2>OPAB";
    testsupport::TmuxSession pane;
    ASSERT_TRUE(pane.run("new-session -d -x 80 -y 25 -s main " +
                         shell_quoted(testsupport::terminal_program_command(dir.path(), script))));
    std::string screen;
    ASSERT_TRUE(pane.wait_for({"Text: AB", "Esc=Back"}, screen)) << screen;
    EXPECT_EQ(row_starting_with(screen, "Type text"), 24) << screen;
    ASSERT_TRUE(pane.run("resize-window -t main -x 100 -y 30"));
    ASSERT_TRUE(pane.wait_for({"Text: AB", "Esc=Back"}, screen)) << screen;
    const auto by = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (row_starting_with(screen, "Type text") != 29 && std::chrono::steady_clock::now() < by) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        screen = pane.capture();
    }
    EXPECT_EQ(row_starting_with(screen, "Type text"), 29) << screen;
}

}  // namespace
