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

const ResolvedJump* resolved_jump_at(const ConfigState& config, uint16_t letter) {
    if (letter >= config.resolved_jump.size()) return nullptr;
    const ResolvedJump& jump = config.resolved_jump[letter];
    return jump.known ? &jump : nullptr;
}

void remember_resolved_jump(ConfigState& config, uint16_t letter, uint16_t after_label,
                            uint16_t target) {
    if (letter < config.resolved_jump.size())
        config.resolved_jump[letter] = ResolvedJump{after_label, target, true};
}

void reset_run_caches(ConfigState& config) {
    config.statement_end.assign(config.length, kPositionUnknown);
    config.compiled_expression.assign(config.length, CompiledExpression{});
    config.expression_terms.clear();
    config.resolved_jump.assign(config.length, ResolvedJump{});
}

void forget_resolved_jumps(ConfigState& config) {
    std::fill(config.resolved_jump.begin(), config.resolved_jump.end(), ResolvedJump{});
}

}  // namespace config
