#include "frontends/headless/headless_front_end.h"

#include "platform/machine.h"

namespace frontends::headless {

HeadlessFrontEnd::HeadlessFrontEnd(KeyScript& script, int64_t timeout_ms)
    : script_(script), deadline_(timeout_ms) {}

void HeadlessFrontEnd::present(platform::Machine&) { ++presents_; }

void HeadlessFrontEnd::poll(platform::Machine&) {
    ++polls_;
    check_deadline();
}

// No person will type: a wait never sleeps. It types the next item at once, so a
// timed wait (the design screen's idle poll) costs nothing either.
void HeadlessFrontEnd::wait(platform::Machine& pc, int) {
    ++waits_;
    check_deadline();
    if (!script_.deliver_next(pc)) throw platform::SessionEnd{kScriptExhaustedStatus};
}

void HeadlessFrontEnd::check_deadline() const {
    if (deadline_.passed()) throw platform::SessionEnd{kTimedOutStatus};
}

}  // namespace frontends::headless
