#pragma once
// The last resort of the time limit: a program that never waits or polls again
// (a loop without input) cannot be stopped by the front end, so a thread ends the
// whole process with the timeout status a grace period after the deadline. It
// touches no program state, since the program's thread may be in the middle of
// changing it; the result files are then not written.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "frontends/common/deadline.h"

namespace frontends::headless {

// Time the program's own thread gets after the deadline to notice it at a wait or
// poll and end in order, writing its result files. Tests give a shorter one.
inline constexpr int64_t kWatchdogGraceMs = 2000;

class Watchdog {
public:
    // Ends the process with exit_status grace_ms after the deadline unless destroyed
    // first. Does nothing when the deadline has no limit.
    Watchdog(const Deadline& deadline, int exit_status, int64_t grace_ms = kWatchdogGraceMs);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    // Stops the thread: the session ended in time.
    ~Watchdog();

private:
    void watch(Deadline::Clock::time_point end, int exit_status);

    std::mutex mutex_;
    std::condition_variable stop_signal_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace frontends::headless
