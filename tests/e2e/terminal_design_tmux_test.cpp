// The design screen in a real terminal: the program runs in a detached tmux session,
// loads a console font, edits "A" with the keys and a mouse click (the terminal's
// X10 mouse report sent into the pane), saves it, and a PSF reader of this test
// checks that exactly those three dots changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "support/binary_runner.h"
#include "support/harness.h"
#include "support/tmux_session.h"

namespace {

using testsupport::shell_output;
using testsupport::shell_quoted;

// The cell (column, row) of the first occurrence of a UTF-8 text in a capture.
std::optional<std::pair<int, int>> cell_of(const std::string& screen, const std::string& text) {
    const size_t at = screen.find(text);
    if (at == std::string::npos) return std::nullopt;
    const size_t line_start =
        screen.rfind('\n', at) == std::string::npos ? 0 : screen.rfind('\n', at) + 1;
    int row = 0;
    for (size_t i = 0; i < line_start; ++i) row += screen[i] == '\n';
    int column = 0;
    for (size_t i = line_start; i < at; ++i)
        column += (static_cast<unsigned char>(screen[i]) & 0xC0) != 0x80;
    return std::make_pair(column, row);
}

// xterm's X10 mouse report of a press (button 0 left) or release at a cell, as hex
// bytes for send-keys -H.
std::string x10_report(int button, int column, int row) {
    char text[64];
    std::snprintf(text, sizeof text, "1b 5b 4d %02x %02x %02x", 32 + button, 33 + column, 33 + row);
    return text;
}

// A PC Screen Font 1 file's glyphs: charsize bytes each after the 4-byte header.
struct Psf1 {
    int charsize = 0;
    std::string glyphs;
};
std::optional<Psf1> read_psf1(const std::string& bytes) {
    if (bytes.size() < 4 || bytes[0] != '\x36' || bytes[1] != '\x04') return std::nullopt;
    Psf1 font;
    font.charsize = static_cast<unsigned char>(bytes[3]);
    const size_t count = (bytes[2] & 1) ? 512 : 256;
    if (bytes.size() < 4 + count * font.charsize) return std::nullopt;
    font.glyphs = bytes.substr(4, count * font.charsize);
    return font;
}

struct Edit {
    int width, height;                          // the pane at the start
    int resized_width = 0, resized_height = 0;  // a resize in the middle, when given
    // The click's press and release reach the terminal in one write, as a quick click
    // over a slow connection does; else in two.
    bool click_in_one_burst = false;
};

// The console font unpacked into dir; false when it is not installed.
bool unpack_console_font(const testsupport::TempDir& dir) {
    const std::string font = "/usr/share/consolefonts/Lat15-VGA16.psf.gz";
    if (!std::filesystem::exists(font)) return false;
    return shell_output("gzip -dc " + shell_quoted(font) + " > " +
                        shell_quoted(dir.file("lat15.psf")));
}

// Starts the program in a pane of the given size: it loads the font, opens "A" on
// the codes screen, goes up to row 0 from the baseline row 11 and types `then`
// there. Waits for the design screen of the code.
bool start_on_row_0_of_a(testsupport::TmuxSession& pane, const testsupport::TempDir& dir, int width,
                         int height, const std::string& then, std::string& screen) {
    std::string script = "<F7>CFpsf1.cfg<Enter><Esc><F4>FIlat15.psf<Enter>1S41";
    for (int i = 0; i < 11; ++i) script += "<Up>";
    script += then;
    const std::string command = testsupport::terminal_program_command(dir.path(), script);
    return pane.run("new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
                    " -s main " + shell_quoted(command)) &&
           pane.wait_for({"Code: 41"}, screen);
}

// Each test has tmux and the console font (else it is skipped), a folder with the
// font unpacked, a pane to start the program in, and the pane's last capture.
class TerminalDesignScreen : public ::testing::Test {
protected:
    void SetUp() override {
        if (!shell_output("command -v tmux")) GTEST_SKIP() << "tmux is not installed";
        if (!unpack_console_font(dir))
            GTEST_SKIP() << "the console font Lat15-VGA16 is not installed";
    }

    // The program started in a pane of this size on row 0 of "A", typing `then`.
    bool start(int width, int height, const std::string& then) {
        return start_on_row_0_of_a(pane, dir, width, height, then, screen);
    }

    void edit_a_in_the_terminal(const Edit& edit);

    testsupport::TempDir dir;
    testsupport::TmuxSession pane;
    std::string screen;
};

void TerminalDesignScreen::edit_a_in_the_terminal(const Edit& edit) {
    // Set the dots of columns 0 and 1 of row 0.
    ASSERT_TRUE(start(edit.width, edit.height, "+<Right>+")) << screen;
    ASSERT_TRUE(pane.wait_for({"X=1"}, screen)) << screen;

    if (edit.resized_width > 0) {
        ASSERT_TRUE(pane.run("resize-window -t main -x " + std::to_string(edit.resized_width) +
                             " -y " + std::to_string(edit.resized_height)));
        ASSERT_TRUE(pane.wait_for({"X=1"}, screen)) << screen;
        const auto help = cell_of(screen, "F1=Help");
        ASSERT_TRUE(help);
        EXPECT_EQ(help->second, edit.resized_height - 1) << "the help line on the new last row:\n"
                                                         << screen;
    }

    // A left click on the dot of column 7, row 0: one cell inside the frame's corner.
    const auto corner = cell_of(screen, "\xE2\x94\x8C");  // the top left corner
    ASSERT_TRUE(corner) << screen;
    const int x = corner->first + 1 + 7 * 2, y = corner->second + 1;
    if (edit.click_in_one_burst) {
        ASSERT_TRUE(
            pane.run("send-keys -t main -H " + x10_report(0, x, y) + " " + x10_report(3, x, y)));
    } else {
        ASSERT_TRUE(pane.run("send-keys -t main -H " + x10_report(0, x, y)));
        ASSERT_TRUE(pane.run("send-keys -t main -H " + x10_report(3, x, y)));
    }
    const std::string before_click = screen;
    ASSERT_TRUE(pane.wait_for({"X=7"}, screen)) << screen;
    const std::string after_click = screen;

    // Each key waits for what only its own screen shows: a screen drops keys typed
    // ahead of it, and a loaded machine may take a while to draw it.
    ASSERT_TRUE(pane.run("send-keys -t main Escape"));
    ASSERT_TRUE(pane.wait_for({"Parameter"}, screen)) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main F6"));
    ASSERT_TRUE(pane.wait_for({"Save entire font"}, screen)) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main F"));
    ASSERT_TRUE(pane.run("send-keys -t main O"));
    ASSERT_TRUE(pane.wait_for({"Enter output filename"}, screen)) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main -l mine.psf"));
    ASSERT_TRUE(pane.run("send-keys -t main Enter"));
    ASSERT_TRUE(pane.wait_for({"font file: mine.psf"}, screen)) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main 1"));
    const auto saved_by = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(dir.file("mine.psf")) &&
           std::chrono::steady_clock::now() < saved_by)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(pane.wait_for({"Save entire font"}, screen)) << screen;
    ASSERT_TRUE(std::filesystem::exists(dir.file("mine.psf"))) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main Escape"));
    ASSERT_TRUE(pane.wait_for({"F3-Design Screen"}, screen)) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main F9"));
    ASSERT_TRUE(pane.wait_for({"quit"}, screen)) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main y"));
    ASSERT_TRUE(pane.wait_for({"exit status 0"}, screen)) << screen;

    const auto before = read_psf1(testsupport::read_file_text(dir.file("lat15.psf")));
    const auto after = read_psf1(testsupport::read_file_text(dir.file("mine.psf")));
    ASSERT_TRUE(before && after);
    ASSERT_EQ(after->charsize, 16);
    ASSERT_EQ(after->glyphs.size(), 256u * 16u);
    std::string expected = before->glyphs.substr(0, 256 * 16);
    const size_t a_row0 = 0x41 * 16;
    ASSERT_EQ(expected[a_row0], '\0') << "row 0 of A is blank in the original";
    expected[a_row0] = static_cast<char>(0xC1);  // columns 0, 1 and 7 (the leftmost is the top bit)
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(after->glyphs[i], expected[i])
            << "byte " << i << " of the glyphs (code " << i / 16 << ", row " << i % 16
            << ")\nclicked at " << x << "," << y << " on\n"
            << before_click << "\nand then saw\n"
            << after_click;
}

TEST_F(TerminalDesignScreen, EditsThreeDotsOfAWithKeysAndTheMouseIn80x25) {
    edit_a_in_the_terminal({80, 25, 0, 0, true});
}

TEST_F(TerminalDesignScreen, EditsThreeDotsOfAIn120x40ResizedTo100x30) {
    edit_a_in_the_terminal({120, 40, 100, 30});
}

// Set dots on the screen: each is two full-block cells, or two shade cells under the
// cursor.
int set_dots_shown(const std::string& screen) {
    int cells = 0;
    for (const char* block : {"\xE2\x96\x88", "\xE2\x96\x93"})
        for (size_t at = screen.find(block); at != std::string::npos;
             at = screen.find(block, at + 3))
            ++cells;
    return cells / 2;
}

// In a terminal, Ctrl+Z undoes (the terminal does not suspend the program), Ctrl+Y
// redoes, and Alt+Backspace, which terminals send as Esc and Backspace, undoes too.
TEST_F(TerminalDesignScreen, CtrlZCtrlYAndAltBackspaceUndoAndRedoADot) {
    ASSERT_TRUE(start(80, 25, "<Right><Right>")) << screen;
    ASSERT_TRUE(pane.wait_for({"X=2"}, screen)) << screen;
    const int before = set_dots_shown(screen);
    ASSERT_GT(before, 0) << screen;

    const struct {
        const char* keys;
        int dots;
    } steps[] = {{"-l +", before + 1}, {"C-z", before}, {"C-y", before + 1}, {"M-BSpace", before}};
    for (const auto& step : steps) {
        ASSERT_TRUE(pane.run(std::string("send-keys -t main ") + step.keys));
        const auto by = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (set_dots_shown(screen) != step.dots && std::chrono::steady_clock::now() < by) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            screen = pane.capture();
        }
        EXPECT_EQ(set_dots_shown(screen), step.dots) << step.keys << "\n" << screen;
    }
    EXPECT_EQ(screen.find("exit status"), std::string::npos) << "the program is still running";
}

// The program's process in the pane: the child of the pane's shell.
std::optional<int> program_pid(testsupport::TmuxSession& pane) {
    std::string out;
    if (!pane.run("list-panes -t main -F '#{pane_pid}'", &out)) return std::nullopt;
    const std::string shell = std::to_string(std::stoi(out));
    std::string child;
    if (!shell_output("pgrep -P " + shell + " -x quillon", &child) || child.empty())
        return std::nullopt;
    return std::stoi(child);
}

// The CPU time a process used, in clock ticks (user and system, from /proc).
long cpu_ticks(int pid) {
    const std::string stat = testsupport::read_file_text("/proc/" + std::to_string(pid) + "/stat");
    // The fields after the command name, which is in parentheses and may hold blanks.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

// The share of one core the program used over a second at rest.
double cpu_share_at_rest(int pid) {
    const long before = cpu_ticks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return static_cast<double>(cpu_ticks(pid) - before) /
           static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::string x10_drag(int column, int row) { return x10_report(32, column, row); }

// A click beside the grid leaves the cursor where it is and the screen at rest; a
// drag that runs off the grid writes the dots it passed up to the edge, and Ctrl+Z
// takes the whole drag back.
TEST_F(TerminalDesignScreen, AClickBesideTheGridIsIgnoredAndADragStopsAtTheEdge) {
    ASSERT_TRUE(start(80, 25, "<Right>")) << screen;
    ASSERT_TRUE(pane.wait_for({"X=1", "Y=11"}, screen)) << screen;
    const int dots_before = set_dots_shown(screen);
    const auto pid = program_pid(pane);
    ASSERT_TRUE(pid);

    // The press and release of the report, at column 12, row 13: left of the grid.
    ASSERT_TRUE(pane.run("send-keys -t main -H 1b 5b 4d 20 2d 2e 1b 5b 4d 23 2d 2e"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(pane.wait_for({"X=1", "Y=11"}, screen)) << screen;
    EXPECT_LT(cpu_share_at_rest(*pid), 0.1) << "the design screen at rest after the click";
    ASSERT_TRUE(pane.wait_for({"X=1", "Y=11"}, screen)) << "the cursor wandered:\n" << screen;
    EXPECT_EQ(set_dots_shown(screen), dots_before);

    // Press on dot 4 of row 0, drag over 5 and 6 to far right of the grid, release.
    const auto corner = cell_of(screen, "\xE2\x94\x8C");
    ASSERT_TRUE(corner) << screen;
    const int y = corner->second + 1;
    const auto x = [&](int dot) { return corner->first + 1 + dot * 2; };
    ASSERT_TRUE(pane.run("send-keys -t main -H " + x10_report(0, x(4), y) + " " +
                         x10_drag(x(5), y) + " " + x10_drag(x(6), y) + " " + x10_drag(x(20), y) +
                         " " + x10_drag(x(20), y + 3) + " " + x10_report(3, x(20), y + 3)));
    ASSERT_TRUE(pane.wait_for({"X=7", "Y=11"}, screen)) << screen;
    EXPECT_EQ(set_dots_shown(screen), dots_before + 4) << "dots 4 to 7 of row 0:\n" << screen;
    EXPECT_LT(cpu_share_at_rest(*pid), 0.1) << "the design screen at rest after the drag";

    ASSERT_TRUE(pane.run("send-keys -t main C-z"));
    for (int i = 0; i < 100 && set_dots_shown(screen) != dots_before; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        screen = pane.capture();
    }
    EXPECT_EQ(set_dots_shown(screen), dots_before) << "one undo takes the drag back:\n" << screen;
}

// A resize while the text preview shows: back on the design screen, the screen is
// laid out for the new size (the panel whole, the help line on the new last row).
TEST_F(TerminalDesignScreen, AResizeDuringThePreviewBringsTheDesignScreenBackAtTheNewSize) {
    ASSERT_TRUE(start(80, 25, "")) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main C-t"));
    ASSERT_TRUE(pane.wait_for({"Esc=Back"}, screen)) << screen;
    ASSERT_TRUE(pane.run("resize-window -t main -x 100 -y 30"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(pane.wait_for({"Esc=Back"}, screen)) << screen;
    ASSERT_TRUE(pane.run("send-keys -t main Escape"));
    ASSERT_TRUE(pane.wait_for({"Mode=Neutral", "O=Rotate", "F1=Help"}, screen)) << screen;
    const auto help = cell_of(screen, "F1=Help");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->second, 29) << screen;
    testsupport::expect_golden("terminal_preview_resized_100x30", screen);
}

// The terminal's title names the font file and marks a change not yet saved.
TEST_F(TerminalDesignScreen, TheTitleNamesTheFontAndMarksAnUnsavedChange) {
    ASSERT_TRUE(start(80, 25, "")) << screen;
    const auto title = [this] {
        std::string out;
        pane.run("display-message -p -t main '#{pane_title}'", &out);
        return out;
    };
    EXPECT_EQ(title(), "Quillon 4.2 - lat15.psf\n");
    ASSERT_TRUE(pane.run("send-keys -t main +"));
    std::string now;
    for (int i = 0; i < 100 && (now = title()) != "Quillon 4.2 - lat15.psf *\n"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(now, "Quillon 4.2 - lat15.psf *\n");
}

}  // namespace
