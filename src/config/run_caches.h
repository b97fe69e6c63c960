#pragma once
// What runs learn about places in the configuration text, kept in side tables by
// position like the cached references and literal lengths: where the statement
// holding a position ends, the compiled expressions (config/expression.h), and the
// label position a jump with a number for its label goes to. The text never changes
// while it is in force, so only installing a text empties these tables; a jump's
// target also depends on the label table, which prepare configuration empties it
// with.
#include <cstdint>

#include "config/config_state.h"

namespace config {

// The first ";" at or after `from` before the final "."; the final "." when none.
// Every position up to that ";" learns it at once.
uint16_t statement_end(ConfigState& config, uint16_t from);

// The jump whose "J" is at `letter`, when its label is a number; else nullptr.
const ResolvedJump* resolved_jump_at(const ConfigState& config, uint16_t letter);
void remember_resolved_jump(ConfigState& config, uint16_t letter, uint16_t after_label,
                            uint16_t target);

// Sizes every table to the text in force, all unknown.
void reset_run_caches(ConfigState& config);
// Forgets the jumps' targets (the label table is about to change).
void forget_resolved_jumps(ConfigState& config);

}  // namespace config
