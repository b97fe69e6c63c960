/*
 * Turns a signal from outside into a number that ordinary code collects later. The handler stores
 * it in g_pending, and take_interruption empties that slot outside the handler. g_before keeps the
 * earlier signal actions while a DeferredInterruptions lives, and g_deferred_mask records which
 * were replaced, so the destructor restores just those.
 */
#include "platform/interruption.h"

#include <signal.h>

#include <array>
#include <atomic>

namespace platform {

namespace {

constexpr std::array<int, 3> kDeferred = {SIGHUP, SIGTERM, SIGINT};

std::atomic<int> g_pending{0};
std::atomic<unsigned> g_deferred_mask{0};  // bit n: the noting handler holds signal n
std::array<struct sigaction, kDeferred.size()> g_before{};

// An atomic with a hidden lock could deadlock if the signal arrived while the interrupted code
// held that lock.
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<unsigned>::is_always_lock_free);

extern "C" void note_signal(int signal_number) { note_interruption(signal_number); }

}  // namespace

DeferredInterruptions::DeferredInterruptions() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait in progress returns at once
    unsigned mask = 0;
    for (size_t i = 0; i < kDeferred.size(); ++i) {
        sigaction(kDeferred[i], nullptr, &g_before[i]);
        // With no mask bit set, the destructor leaves this signal alone too.
        if (g_before[i].sa_handler == SIG_IGN) continue;
        sigaction(kDeferred[i], &action, nullptr);
        mask |= 1u << kDeferred[i];
    }
    g_deferred_mask = mask;
}

DeferredInterruptions::~DeferredInterruptions() {
    for (size_t i = 0; i < kDeferred.size(); ++i)
        if (g_deferred_mask & (1u << kDeferred[i])) sigaction(kDeferred[i], &g_before[i], nullptr);
    g_deferred_mask = 0;
}

bool signal_deferred(int signal_number) {
    return signal_number > 0 && signal_number < 32 &&
           (g_deferred_mask.load() & (1u << signal_number)) != 0;
}

void note_interruption(int signal_number) {
    // A signal that ends the session outweighs a pending Ctrl+C, never the reverse.
    if (signal_number != SIGINT) {
        g_pending = signal_number;
        return;
    }
    int none = 0;
    // Stores only over 0: if SIGTERM is already pending, a Ctrl+C changes nothing.
    g_pending.compare_exchange_strong(none, signal_number);
}

bool from_interrupt_key(int signal_number) { return signal_number == SIGINT; }

// Reading and clearing in one step loses no signal that arrives in between.
int take_interruption() { return g_pending.exchange(0); }

}  // namespace platform
