#pragma once
// The --screen and --shot files, written at a <Shot> and when the program ends.
#include <string>
#include <vector>

#include "platform/machine.h"

namespace app {

struct ResultFiles {
    std::string screen_path;          // "" for none
    std::string shot_path;            // "" for none
    std::vector<std::string> errors;  // one line each, for standard error at the end

    bool wanted() const { return !screen_path.empty() || !shot_path.empty(); }
    // Writes both files as the machine stands; a failure is added to errors.
    void write(const platform::Machine& pc);
};

}  // namespace app
