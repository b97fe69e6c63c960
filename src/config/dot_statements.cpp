#include "config/dot_statements.h"

#include "charstore/ink_box.h"
#include "config/expression.h"
#include "config/statements.h"
#include "config/variables.h"
#include "state/program.h"

namespace config {

namespace {

// Past a "," at the current position; false when none stands there.
bool take_comma(ConfigState& config) {
    if (char_at(config, config.position) != ',') return false;
    advance(config, 1);
    return true;
}

void store(Program& program, uint16_t target, int32_t value) {
    set_numeric_variable_at(program, target, value);
    trace_value(program, value);
}

// «VD:DT,X,Y»: a missing column or row counts as 0.
void read_dot_statement(Program& program) {
    ConfigState& config = program.config;
    uint16_t target = 0;
    if (!move_past_colon(config) || !take_target(config, target)) return;
    move_to_any(config, ",;");
    int32_t column = 0, row = 0;
    if (take_comma(config)) column = evaluate_expression(program);
    if (take_comma(config)) row = evaluate_expression(program);
    store(program, target, charstore::current_dot(program.chars, column, row));
}

// «VI:BX,BY,BW,BH»: the names that are given are set, in that order.
void ink_box_statement(Program& program) {
    ConfigState& config = program.config;
    if (!move_past_colon(config)) return;
    const charstore::InkBox box = charstore::ink_box(program.chars);
    const int32_t values[] = {box.left, box.top, box.width, box.height};
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0 && !take_comma(config)) return;
        uint16_t target = 0;
        if (!take_target(config, target)) return;
        store(program, target, values[i]);
        move_to_any(config, ",;");
    }
}

}  // namespace

void dot_statement(Program& program, RunKind kind) {
    if (kind == RunKind::kOpening) return;
    ConfigState& config = program.config;
    switch (statement_modifiers(config, config.position).first) {
        case 'D': read_dot_statement(program); return;
        case 'I': ink_box_statement(program); return;
        default: return;  // any other V is passed over
    }
}

}  // namespace config
