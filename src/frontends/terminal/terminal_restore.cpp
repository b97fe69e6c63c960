#include "frontends/terminal/terminal_restore.h"

#include <curses.h>
#include <signal.h>

#include <array>
#include <atomic>
#include <cstdlib>

namespace frontends::terminal {
namespace {

// A signal handler has no way to reach the front end, so whether curses mode is on
// is the one process-wide fact kept here.
std::atomic<bool> g_curses_active{false};
std::atomic<bool> g_exit_hook_installed{false};

constexpr std::array<int, 9> kSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                         SIGABRT, SIGBUS,  SIGFPE, SIGILL};

void restore_now() {
    if (g_curses_active.exchange(false)) endwin();
}

void on_signal(int signal_number) {
    restore_now();
    // SA_RESETHAND has put the default action back: raising again ends the process
    // as the signal would have (status 128 + n, a core file for a crash).
    ::raise(signal_number);
}

}  // namespace

void install_terminal_restore() {
    g_curses_active = true;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int signal_number : kSignals) sigaction(signal_number, &action, nullptr);
    if (!g_exit_hook_installed.exchange(true)) std::atexit(restore_now);
}

void terminal_restored() {
    g_curses_active = false;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signal_number : kSignals) sigaction(signal_number, &action, nullptr);
}

}  // namespace frontends::terminal
