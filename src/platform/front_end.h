#pragma once
// The seam between the emulated PC and what shows it to a person.
#include "platform/machine.h"

namespace platform {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Shows the display as it stands; console and graphics say what changed.
    virtual void present(Machine& pc) = 0;
    // Moves input that has already arrived (a person's keys and mouse) into the
    // machine, without waiting. Never delivers script keys.
    virtual void poll(Machine& pc) = 0;
    // Waits up to `milliseconds` (negative: no limit) for input and moves it in.
    // Script keys arrive here, one wait at a time. May throw SessionEnd.
    virtual void wait(Machine& pc, int milliseconds) = 0;
    // True where Ctrl+C is a key a person presses at this front end (the terminal),
    // so that it asks before the session ends, as F9 does.
    virtual bool interrupt_key_asks() const { return false; }
};

}  // namespace platform
