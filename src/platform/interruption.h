#pragma once
// Signals that end a session from outside (a hang-up, a kill, Ctrl+C), taken up by
// the program between keys instead of inside the signal handler: the handler only
// notes the signal, which is all a handler may safely do; the next wait for input
// (or poll of the keyboard) hands it to the machine's interruption handler, which
// can then save what needs saving before the session ends.
#include <functional>

namespace platform {

// Installs the noting handler for SIGHUP, SIGTERM and SIGINT (a signal ignored now,
// as nohup ignores SIGHUP, stays ignored) and takes it off again; one at a time.
class DeferredInterruptions {
public:
    DeferredInterruptions();
    ~DeferredInterruptions();
    DeferredInterruptions(const DeferredInterruptions&) = delete;
    DeferredInterruptions& operator=(const DeferredInterruptions&) = delete;
};

// True while the noting handler holds the signal: other handlers leave it alone.
// Safe in a signal handler.
bool signal_deferred(int signal_number);

// For tests and handlers: notes the signal as the handler does.
void note_interruption(int signal_number);
// The signal noted and not yet taken, 0 when none; clears it.
int take_interruption();
// True for the signal of the terminal's interrupt key (Ctrl+C).
bool from_interrupt_key(int signal_number);

// What the program does with a signal taken up; the default (none set) ends the
// session as the signal would.
using InterruptionHandler = std::function<void(int signal_number)>;

}  // namespace platform
