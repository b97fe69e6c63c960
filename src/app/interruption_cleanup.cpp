#include "app/interruption_cleanup.h"

#include <unistd.h>

#include "platform/file_replacement.h"

namespace app {
namespace {

extern "C" void remove_save_in_progress(int signal_number) {
    const char* temporary = platform::replacement_in_progress();
    if (temporary[0] != '\0') unlink(temporary);
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

}  // namespace

InterruptionCleanup::InterruptionCleanup() {
    struct sigaction action {};
    action.sa_handler = remove_save_in_progress;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kEndingSignals.size(); ++i) {
        sigaction(kEndingSignals[i], nullptr, &before_[i]);
        if (before_[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &action, nullptr);
    }
}

InterruptionCleanup::~InterruptionCleanup() {
    for (size_t i = 0; i < kEndingSignals.size(); ++i)
        sigaction(kEndingSignals[i], &before_[i], nullptr);
}

}  // namespace app
