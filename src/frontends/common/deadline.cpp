#include "frontends/common/deadline.h"

#include <algorithm>

namespace frontends {

Deadline::Deadline(int64_t limit_ms) : limited_(limit_ms > 0) {
    if (limited_) end_ = Clock::now() + std::chrono::milliseconds(limit_ms);
}

int64_t Deadline::remaining_ms() const {
    if (!limited_) return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end_ - Clock::now());
    return std::max<int64_t>(0, left.count());
}

int clamp_wait(int milliseconds, const Deadline& deadline) {
    const int64_t left = deadline.remaining_ms();
    if (left < 0) return milliseconds;
    if (milliseconds < 0 || milliseconds > left) return static_cast<int>(left);
    return milliseconds;
}

}  // namespace frontends
