#pragma once
// Storing into a numeric slot found before, inline for the steps of a run and the
// variable tables (config/variables.h) alike.
#include <cstdint>

#include "state/program.h"

namespace config {

// Stores into numeric slot 1-128; slots 1-5 travel with the current character.
inline void store_numeric_slot(Program& program, uint16_t slot, int32_t value) {
    ConfigState& config = program.config;
    config.numeric[slot].value = value;
    config.last_slot_found = slot;
    if (slot <= 5) program.chars.ws.v[slot - 1u] = value;
}

}  // namespace config
