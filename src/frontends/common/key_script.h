#pragma once
// The feeder of a parsed key script, shared by every front end: each time the
// program waits for input it types the next item, as a person typing at a prompt.
#include <cstddef>
#include <functional>
#include <vector>

#include "frontends/common/key_notation.h"

namespace platform {
struct Machine;
}

namespace frontends {

class KeyScript {
public:
    KeyScript() = default;  // an empty script
    explicit KeyScript(std::vector<ScriptItem> items) : items_(std::move(items)) {}

    // Called for each <Shot> when it is reached (main writes --screen and --shot).
    void set_shot_handler(std::function<void()> handler) { shot_handler_ = std::move(handler); }

    // At a wait: runs the <Shot> items that come next, then types the next item into
    // the machine (one key, one mouse motion, or an <Ahead> group together: motions
    // go to the mouse, keys to the keyboard buffer). False when nothing was left to
    // type: the script is exhausted.
    bool deliver_next(platform::Machine& pc);

    // True when every item has been run.
    bool exhausted() const { return next_ >= items_.size(); }
    // How many <Shot> items have run.
    size_t shots_taken() const { return shots_taken_; }
    // Items typed so far (shots not counted), for tests and diagnostics.
    size_t delivered() const { return delivered_; }

private:
    std::vector<ScriptItem> items_;
    size_t next_ = 0;
    size_t shots_taken_ = 0;
    size_t delivered_ = 0;
    std::function<void()> shot_handler_;
};

}  // namespace frontends
