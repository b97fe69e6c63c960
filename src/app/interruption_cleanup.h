#pragma once
// A conversion ended from outside (Ctrl+C, a kill, a closed terminal), or a session
// ended by a signal that the program does not answer between keys (SIGQUIT; see
// platform/interruption.h for the others), removes the temporary file of a save in
// progress, so that nothing half-written is left beside the file being saved; that
// file and its backup are untouched until a save commits. The signal then ends the
// process as it would have. A signal ignored
// when the cleanup is installed (as nohup ignores SIGHUP) stays ignored, and a
// handler installed later (the terminal's) hands the signal back to this one.
#include <signal.h>

#include <array>

namespace app {

class InterruptionCleanup {
public:
    InterruptionCleanup();
    ~InterruptionCleanup();
    InterruptionCleanup(const InterruptionCleanup&) = delete;
    InterruptionCleanup& operator=(const InterruptionCleanup&) = delete;

    static constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

private:
    std::array<struct sigaction, kEndingSignals.size()> before_{};
};

}  // namespace app
