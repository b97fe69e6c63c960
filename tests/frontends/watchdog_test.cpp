#include "frontends/headless/watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "frontends/headless/headless_front_end.h"

namespace frontends::headless {
namespace {

// A short grace period keeps these tests quick; the behaviour does not depend on it.
constexpr int64_t kTestGraceMs = 20;

TEST(WatchdogDeathTest, EndsAProcessThatNeverWaitsAgainWithTheTimeoutStatus) {
    EXPECT_EXIT(
        {
            const Deadline deadline(10);
            Watchdog watchdog(deadline, kTimedOutStatus, kTestGraceMs);
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        },
        testing::ExitedWithCode(kTimedOutStatus), "time limit passed");
}

// A session that ends before its deadline stops the watchdog: the process lives on
// well past deadline and grace, and ends with its own status and no message. So
// does one without a time limit.
TEST(WatchdogDeathTest, ASessionThatEndsInTimeStopsIt) {
    constexpr int kOwnStatus = 7;
    EXPECT_EXIT(
        {
            {
                const Deadline deadline(5);
                Watchdog watchdog(deadline, kTimedOutStatus, kTestGraceMs);
            }
            { Watchdog unlimited(Deadline(0), kTimedOutStatus, kTestGraceMs); }
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + kTestGraceMs + 200));
            std::_Exit(kOwnStatus);
        },
        testing::ExitedWithCode(kOwnStatus), "^$");  // nothing on standard error
}

}  // namespace
}  // namespace frontends::headless
