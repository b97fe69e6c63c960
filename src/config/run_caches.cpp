#include "config/run_caches.h"

#include <algorithm>

namespace config {

uint16_t statement_end(ConfigState& config, uint16_t from) {
    std::vector<uint16_t>& ends = config.statement_end;
    if (from < ends.size() && ends[from] != kPositionUnknown) return ends[from];
    const uint8_t* bytes = text(config);
    const uint32_t final_dot = final_position(config);
    uint32_t at = from;
    while (at < final_dot && bytes[at] != ';') ++at;
    const auto end = static_cast<uint16_t>(std::min(at, final_dot));
    const uint32_t last_known = std::min<uint32_t>(end, static_cast<uint32_t>(ends.size()) - 1u);
    for (uint32_t p = from; p <= last_known && !ends.empty(); ++p) ends[p] = end;
    return end;
}

const JumpForm* jump_form_at(const ConfigState& config, uint16_t letter) {
    if (letter >= config.jump_form.size()) return nullptr;
    const JumpForm& form = config.jump_form[letter];
    return form.known ? &form : nullptr;
}

void remember_jump_form(ConfigState& config, uint16_t letter, JumpForm form) {
    form.known = true;
    if (letter < config.jump_form.size()) config.jump_form[letter] = form;
}

const AssignmentForm* assignment_form_at(const ConfigState& config, uint16_t letter) {
    if (letter >= config.assignment_form.size()) return nullptr;
    const AssignmentForm& form = config.assignment_form[letter];
    return form.known ? &form : nullptr;
}

void remember_assignment_form(ConfigState& config, uint16_t letter, AssignmentForm form) {
    form.known = true;
    if (letter < config.assignment_form.size()) config.assignment_form[letter] = form;
}

void reset_run_caches(ConfigState& config) {
    config.statement_end.assign(config.length, kPositionUnknown);
    config.compiled_expression.assign(config.length, CompiledExpression{});
    config.expression_terms.clear();
    config.jump_form.assign(config.length, JumpForm{});
    config.assignment_form.assign(config.length, AssignmentForm{});
}

void forget_jump_forms(ConfigState& config) {
    std::fill(config.jump_form.begin(), config.jump_form.end(), JumpForm{});
}

}  // namespace config
