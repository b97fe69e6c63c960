#pragma once
// Gives the terminal back on every way out: a normal end (the front end's
// destructor), exit(), a signal that ends the process (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT) and a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL). The handlers end
// curses mode and then let the signal do what it would have done.

namespace frontends::terminal {

// Called once curses mode has started.
void install_terminal_restore();
// Called when curses mode ends in order; the handlers then do nothing more.
void terminal_restored();

}  // namespace frontends::terminal
