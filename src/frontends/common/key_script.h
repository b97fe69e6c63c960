#pragma once
// The feeder of a parsed key script, shared by every front end: each time the
// program waits for input it types the next item, as a person typing at a prompt.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/key_notation.h"
#include "frontends/common/script_code.h"

namespace platform {
struct Machine;
}

namespace frontends {

class KeyScript {
public:
    KeyScript() = default;  // an empty script
    explicit KeyScript(const std::vector<ScriptItem>& items);
    explicit KeyScript(ScriptCode code) : code_(std::move(code)) {}

    // Called for each <Shot> when it is reached (main writes --screen and --shot).
    void set_shot_handler(std::function<void()> handler) { shot_handler_ = std::move(handler); }

    // At a wait: runs the <Shot> items that come next, then types the next item into
    // the machine (one key, one mouse motion, or an <Ahead> group together: motions
    // go to the mouse, keys to the keyboard buffer). False when nothing was left to
    // type: the script is exhausted.
    bool deliver_next(platform::Machine& pc);

    // True when every item has been run.
    bool exhausted() const { return next_ >= code_.size(); }
    // How many <Shot> items have run.
    size_t shots_taken() const { return shots_taken_; }
    // Items typed so far (shots not counted), for tests and diagnostics.
    size_t delivered() const { return delivered_; }
    // Bytes the script holds (what a long script costs).
    size_t code_size() const { return code_.size(); }

private:
    ScriptCode code_;
    size_t next_ = 0;  // offset of the next item in code_
    ScriptItem item_;  // the item being typed, reused
    size_t shots_taken_ = 0;
    size_t delivered_ = 0;
    std::function<void()> shot_handler_;
};

struct KeyScriptResult {
    KeyScript script;
    std::string error;  // as KeyNotationResult's
    bool ok() const { return error.empty(); }
};

// Parses key notation straight into a script, without the list of items that
// parse_key_notation makes.
KeyScriptResult parse_key_script(std::string_view text);

}  // namespace frontends
