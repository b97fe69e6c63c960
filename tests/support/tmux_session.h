#pragma once
// A detached tmux session of its own for a terminal test: the program runs in its
// pane, keys go in with send-keys and the screen comes back with capture-pane.
#include <initializer_list>
#include <string>

namespace testsupport {

// Runs a shell command; true when it ended with status 0. Its standard output goes
// to `out` when given.
bool shell_output(const std::string& command, std::string* out = nullptr);
// The text as one shell word in single quotes.
std::string shell_quoted(const std::string& text);

// The shell command that runs the program in the terminal front end in `directory`,
// with the shipped configurations on PATH, typing `keys` first; the shell then says
// "exit status N" and stays, so that the pane can still be read.
std::string terminal_program_command(const std::string& directory, const std::string& keys);

class TmuxSession {
public:
    // A server of its own for each session: a server just told to end may still be
    // going when the next session starts.
    TmuxSession();
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux with the arguments, on this session's server.
    bool run(const std::string& arguments, std::string* out = nullptr);
    // The pane of the window "main" as text.
    std::string capture();
    // True while the pane shows the alternate screen (where curses draws).
    bool alternate_screen();
    // Waits until the pane shows every text given and has settled: the same capture
    // twice in a row, so that no test reads a pane halfway through a redraw. False
    // when that has not happened within thirty seconds (a loaded machine, a sanitizer
    // build); `screen` is the last capture.
    bool wait_for(std::initializer_list<std::string> texts, std::string& screen);

private:
    std::string socket_;
};

}  // namespace testsupport
