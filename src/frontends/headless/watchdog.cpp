#include "frontends/headless/watchdog.h"

#include <unistd.h>

#include <chrono>

namespace frontends::headless {

Watchdog::Watchdog(const Deadline& deadline, int exit_status, int64_t grace_ms) {
    if (!deadline.limited()) return;
    const auto end = deadline.end() + std::chrono::milliseconds(grace_ms);
    thread_ = std::thread([this, end, exit_status] { watch(end, exit_status); });
}

Watchdog::~Watchdog() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_signal_.notify_all();
    thread_.join();
}

void Watchdog::watch(Deadline::Clock::time_point end, int exit_status) {
    std::unique_lock lock(mutex_);
    if (stop_signal_.wait_until(lock, end, [this] { return stopping_; })) return;
    // write(2) and _exit(2) are safe whatever the other thread is doing; stdio and
    // exit() (which runs destructors) are not.
    static constexpr char kMessage[] =
        "quillon: time limit passed; the program did not wait for input\n";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    ::_exit(exit_status);
}

}  // namespace frontends::headless
