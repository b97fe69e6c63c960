/*
 * Drives a terminal program through the tmux command line. Each operation of a session becomes one
 * shell command sent through shell_output, with the session's own socket name to pick its server.
 * A test starts the window "main" with run, then polls the pane with wait_for, which compares
 * captures until they stop changing. The destructor ends the server and with it what still runs in
 * the pane.
 */
#include "support/tmux_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace testsupport {

namespace {

// Time between two captures: long enough for a redraw under way to show a change.
constexpr int kCaptureIntervalMs = 30;
constexpr int kWaitSeconds = 30;

bool shows_all(const std::string& screen, std::initializer_list<std::string> texts) {
    for (const std::string& text : texts)
        if (screen.find(text) == std::string::npos) return false;
    return true;
}

int next_session_number() {
    static int count = 0;
    return ++count;
}

}  // namespace

bool shell_output(const std::string& command, std::string* out) {
    FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return false;
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    // Stored before the status is known, so a command that fails still hands over what it printed.
    // When the pipe cannot be opened, `out` keeps its old value.
    if (out != nullptr) *out = text;
    return ::pclose(pipe) == 0;
}

// A single quote cannot stand inside single quotes, so the word is closed, an escaped quote added
// and the word opened again: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// $PATH stays outside the quotes so that the shell expands it. The semicolon before echo lets the
// status line appear after a failing run too.
std::string terminal_program_command(const std::string& directory, const std::string& keys) {
    return "cd " + shell_quoted(directory) +
           " && PATH=" + shell_quoted(std::string(QUILLON_SOURCE_DIR) + "/configs") +
           ":$PATH LC_ALL=C.UTF-8 TERM=screen " + shell_quoted(QUILLON_BINARY) +
           " --frontend terminal --keys-text " + shell_quoted(keys) +
           "; echo \"exit status $?\"; sleep 60";
}

// The process id keeps test programs running side by side apart; the counter does so for sessions
// within one process.
TmuxSession::TmuxSession()
    : socket_("quillon-test-" + std::to_string(::getpid()) + "-" +
              std::to_string(next_session_number())) {}

TmuxSession::~TmuxSession() { run("kill-server"); }

bool TmuxSession::run(const std::string& arguments, std::string* out) {
    return shell_output("tmux -L " + socket_ + " -f /dev/null " + arguments, out);
}

std::string TmuxSession::capture() {
    std::string screen;
    run("capture-pane -p -t main", &screen);
    return screen;
}

bool TmuxSession::alternate_screen() {
    std::string on;
    run("display-message -p -t main '#{alternate_on}'", &on);
    return on.rfind("1", 0) == 0;
}

bool TmuxSession::wait_for(std::initializer_list<std::string> texts, std::string& screen) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    std::string previous;
    // The first pass has no earlier capture to compare with, so success takes at least two
    // captures, one interval apart.
    for (bool first = true; std::chrono::steady_clock::now() < end; first = false) {
        screen = capture();
        if (!first && screen == previous && shows_all(screen, texts)) return true;
        previous = screen;
        std::this_thread::sleep_for(std::chrono::milliseconds(kCaptureIntervalMs));
    }
    return false;
}

}  // namespace testsupport
