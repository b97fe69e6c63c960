#include "config/run_caches.h"

#include <algorithm>

#include "config/compiled_program.h"

namespace config {

uint16_t find_statement_end(ConfigState& config, uint16_t from) {
    const uint8_t* bytes = text(config);
    const uint32_t final_dot = final_position(config);
    uint32_t at = from;
    while (at < final_dot && bytes[at] != ';') ++at;
    const auto end = static_cast<uint16_t>(std::min(at, final_dot));
    std::vector<uint16_t>& ends = config.statement_end;
    for (uint32_t p = from; p <= end && p < ends.size(); ++p) ends[p] = end;
    return end;
}

void remember_jump_form(ConfigState& config, uint16_t letter, JumpForm form) {
    form.known = true;
    if (letter < config.jump_form.size()) config.jump_form[letter] = form;
}

void remember_assignment_form(ConfigState& config, uint16_t letter, AssignmentForm form) {
    form.known = true;
    if (letter < config.assignment_form.size()) config.assignment_form[letter] = form;
}

void reset_run_caches(ConfigState& config) {
    config.statement_end.assign(config.length, kPositionUnknown);
    config.jump_form.assign(config.length, JumpForm{});
    config.assignment_form.assign(config.length, AssignmentForm{});
    config.text_line_form_index.assign(config.length, 0);
    config.text_line_forms.clear();
    forget_compiled_expressions(config);
}

void forget_compiled_expressions(ConfigState& config) {
    config.compiled_expression.assign(config.length, CompiledExpression{});
    config.expression_terms.clear();
    forget_compiled_program(config);
}

void forget_jump_forms(ConfigState& config) {
    std::fill(config.jump_form.begin(), config.jump_form.end(), JumpForm{});
    forget_compiled_program(config);  // the steps of J hold label positions
}

}  // namespace config
