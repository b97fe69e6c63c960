#pragma once
// What runs learn about places in the configuration text, kept in side tables by
// position like the cached references and literal lengths: where the statement
// holding a position ends, the compiled expressions (config/expression.h), where an
// assignment's target and value lie, and where a jump's parts lie and the label
// position it goes to. The text never changes while it is in force, so only
// installing a text empties these tables; a jump's target also depends on the label
// table, which prepare configuration empties the jump forms with.
#include <cstdint>

#include "config/config_state.h"

namespace config {

// The first ";" at or after `from` before the final "."; the final "." when none.
// Every position up to that ";" learns it at once.
uint16_t statement_end(ConfigState& config, uint16_t from);

// The jump whose "J" is at `letter`, when its form was read before; else nullptr.
const JumpForm* jump_form_at(const ConfigState& config, uint16_t letter);
void remember_jump_form(ConfigState& config, uint16_t letter, JumpForm form);

// The statement whose letter is at `letter`, when its form was read before; else
// nullptr.
const AssignmentForm* assignment_form_at(const ConfigState& config, uint16_t letter);
void remember_assignment_form(ConfigState& config, uint16_t letter, AssignmentForm form);

// Sizes every table to the text in force, all unknown.
void reset_run_caches(ConfigState& config);
// Forgets the jump forms (the label table is about to change).
void forget_jump_forms(ConfigState& config);

}  // namespace config
