#include "frontends/headless/watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "frontends/headless/headless_front_end.h"

namespace frontends::headless {
namespace {

TEST(WatchdogDeathTest, EndsAProcessThatNeverWaitsAgainWithTheTimeoutStatus) {
    EXPECT_EXIT(
        {
            const Deadline deadline(10);
            Watchdog watchdog(deadline, kTimedOutStatus);
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        },
        testing::ExitedWithCode(kTimedOutStatus), "time limit passed");
}

TEST(Watchdog, ASessionThatEndsInTimeStopsIt) {
    const auto start = std::chrono::steady_clock::now();
    {
        const Deadline deadline(5);
        Watchdog watchdog(deadline, kTimedOutStatus);
    }
    {
        Watchdog unlimited(Deadline(0), kTimedOutStatus);
    }
    // Had it not stopped, the process would have ended by now (deadline + grace).
    std::this_thread::sleep_for(std::chrono::milliseconds(kWatchdogGraceMs + 100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

}  // namespace
}  // namespace frontends::headless
