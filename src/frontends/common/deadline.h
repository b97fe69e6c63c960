#pragma once
// A session's time limit (--timeout), measured on the monotonic clock.
#include <chrono>
#include <cstdint>

namespace frontends {

class Deadline {
public:
    using Clock = std::chrono::steady_clock;

    // No limit when limit_ms is 0 or less; else the limit counts from now.
    explicit Deadline(int64_t limit_ms = 0);

    bool limited() const { return limited_; }
    bool passed() const { return limited_ && Clock::now() >= end_; }
    // Milliseconds left (0 when passed); -1 when there is no limit.
    int64_t remaining_ms() const;
    Clock::time_point end() const { return end_; }

private:
    bool limited_ = false;
    Clock::time_point end_{};
};

// A wait of `milliseconds` (negative: none) cut to what the deadline leaves.
int clamp_wait(int milliseconds, const Deadline& deadline);

}  // namespace frontends
