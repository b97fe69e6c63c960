#include "config/step_compiler.h"

#include <optional>

#include "config/data_statements.h"
#include "config/expression.h"
#include "config/expression_value.h"
#include "config/run_caches.h"
#include "config/statements.h"
#include "config/variables.h"
#include "state/program.h"

namespace config {

namespace {

// The expression at `start` as a step keeps it; false when it cannot be kept (the
// store of terms is full), so the statement stays with the interpreter.
bool keep_expression(ConfigState& config, uint16_t start, StepExpression& kept) {
    kept = StepExpression{};
    kept.end = start;
    if (start >= final_position(config)) return true;  // value 0, position stays
    const CompiledExpression* compiled = compiled_expression_at(config, start);
    if (compiled == nullptr) return false;
    kept.first_term = compiled->first_term;
    kept.term_count = compiled->term_count;
    kept.end = compiled->end;
    return true;
}

Comparison comparison_of(uint8_t first, uint8_t second) {
    if (first == 'G' && second == 'T') return Comparison::kGT;
    if (first == 'G' && second == 'E') return Comparison::kGE;
    if (first == 'L' && second == 'T') return Comparison::kLT;
    if (first == 'L' && second == 'E') return Comparison::kLE;
    if (first == 'E' && second == 'Q') return Comparison::kEQ;
    if (first == 'N' && second == 'E') return Comparison::kNE;
    return Comparison::kNever;
}

bool compile_assign(ConfigState& config, CompiledStep& step) {
    uint16_t target = 0;
    if (!begin_assignment(config, target)) return false;
    step.target = target;
    return keep_expression(config, config.position, step.value);
}

// The value of a kept expression that holds no name (no operand, or numbers that
// were folded into one term), or nothing when it holds a name or a reference: only
// then is its value the same at every evaluation, and evaluating it has no effect.
std::optional<int32_t> constant_value(const ConfigState& config, const StepExpression& kept) {
    if (kept.term_count == 0) return 0;
    const ExpressionTerm& term = config.expression_terms[kept.first_term];
    if (kept.term_count != 1 || term.kind != OperandKind::kNumber) return std::nullopt;
    return static_cast<int32_t>(apply_operation(term.operation, 0, term.number));
}

// A jump with a number label between two numbers always or never jumps.
void fold_constant_jump(const ConfigState& config, CompiledStep& step) {
    if (!step.label_is_number) return;
    const std::optional<int32_t> left = constant_value(config, step.value);
    const std::optional<int32_t> right = constant_value(config, step.right);
    if (!left || !right) return;
    step.comparison = holds(step.comparison, *left, *right) ? Comparison::kFoldedAlways
                                                            : Comparison::kFoldedNever;
}

bool compile_jump(Program& program, CompiledStep& step) {
    ConfigState& config = program.config;
    const JumpForm form = jump_form(program);
    step.comparison = comparison_of(form.operator_first, form.operator_second);
    step.label_is_number = form.label_is_number;
    step.target = form.target;
    if (!form.label_is_number && !keep_expression(config, form.label, step.label)) return false;
    if (!keep_expression(config, form.left, step.value) ||
        !keep_expression(config, form.right, step.right))
        return false;
    fold_constant_jump(config, step);
    return true;
}

bool compile_position(ConfigState& config, CompiledStep& step) {
    step_in_statement(config, 2);  // as the interpreter steps over the letter and ":"
    return keep_expression(config, config.position, step.value);
}

// The text literal at the current position, as take_literal_text takes it; the
// position moves past it and the step's end is left there.
void compile_literal(ConfigState& config, CompiledStep& step) {
    const char* bytes = reinterpret_cast<const char*>(text(config));
    const std::string_view literal = take_literal_text(config);
    step.has_literal = literal.data() != nullptr;
    step.literal_start = step.has_literal ? static_cast<uint16_t>(literal.data() - bytes) : 0;
    step.literal_length = static_cast<uint8_t>(literal.size());
    step.end = config.position;
}

bool compile_text(ConfigState& config, CompiledStep& step) {
    uint16_t target = 0;
    if (!begin_assignment(config, target)) return false;
    step.target = target;
    compile_literal(config, step);
    return true;
}

bool compile_write_literal(ConfigState& config, bool reading, CompiledStep& step) {
    step.reading = reading;
    if (reading) return true;  // reading runs pass Y over
    if (!move_past_colon(config)) return false;
    compile_literal(config, step);
    return true;
}

bool compile_guard(ConfigState& config, CompiledStep& step) {
    advance(config, 1);  // past "Z"
    if (!keep_expression(config, config.position, step.label)) return false;
    config.position = step.label.end;
    if (char_at(config, config.position) == ',') advance(config, 1);
    return keep_expression(config, config.position, step.value);
}

bool compile_number(ConfigState& config, uint16_t letter_at, bool reading, CompiledStep& step) {
    const Modifiers m = statement_modifiers(config, letter_at);
    step.letter = char_at(config, letter_at);
    step.modifier_first = m.first;
    step.modifier_second = m.second;
    step.reading = reading;
    if (!move_past_colon(config)) return false;
    if (!reading) {
        // D's width is a second expression; D stays with the interpreter.
        if (step.letter == 'D') return false;
        step.kind = StepKind::kPutNumber;
        return keep_expression(config, config.position, step.value);
    }
    uint16_t target = 0;
    if (!take_target(config, target)) return false;
    step.kind = StepKind::kReadNumber;
    step.target = target;
    move_to_any(config, ",;=");
    step.after = config.position;
    move_to_any(config, ",;");
    step.end = config.position;
    return true;
}

// The letter of the statement after the one that holds `at`; kNoNextLetter when
// that statement is the last.
uint16_t letter_after(ConfigState& config, uint16_t at) {
    const uint16_t separator = statement_end(config, at);
    return separator < final_position(config) ? static_cast<uint16_t>(separator + 1)
                                              : kNoNextLetter;
}

// Whether the step leaves the position inside its statement when it does not jump:
// a description or a text literal may run on past a ";" written inside it, and so
// may a name written just before the ";" (a name takes two characters).
bool stays_in_statement(const ConfigState& config, const CompiledStep& step, uint16_t separator) {
    const auto inside = [&](uint16_t at) { return at <= separator; };
    const auto before_description = [&](uint16_t at) {
        return inside(at) && char_at(config, at) != ',';
    };
    switch (step.kind) {
        case StepKind::kPassOver:
        case StepKind::kGuardOff: return true;
        case StepKind::kAssign:
        case StepKind::kPerCharacter: return before_description(step.value.end);
        case StepKind::kReadNumber:
        case StepKind::kText: return before_description(step.end);
        case StepKind::kLiteral: return inside(step.end);
        case StepKind::kJump: return inside(step.right.end);
        case StepKind::kPosition:
        case StepKind::kPutNumber: return inside(step.value.end);
        case StepKind::kGuard: return inside(step.label.end) && inside(step.value.end);
        case StepKind::kInterpret:
        case StepKind::kNotCompiled: return false;
    }
    return false;
}

// Where a step leaves the position when it stays in its statement and does not jump
// (a P or Z step in a run without files leaves it on its letter).
uint16_t position_after(const CompiledStep& step, uint16_t letter_at) {
    switch (step.kind) {
        case StepKind::kAssign:
        case StepKind::kPerCharacter:
        case StepKind::kPosition:
        case StepKind::kPutNumber:
        case StepKind::kGuard: return step.value.end;
        case StepKind::kJump: return step.right.end;
        case StepKind::kReadNumber:
        case StepKind::kText:
        case StepKind::kLiteral: return step.end;
        default: return letter_at;
    }
}

// Whether the run may end where a step leaves the position: an "E" there (the run's
// end letter may follow) or a ".".
bool may_end_at(const ConfigState& config, uint16_t at) {
    const uint8_t c = char_at(config, at);
    return c == 'E' || c == '.';
}

void settle_next_letters(ConfigState& config, uint16_t letter_at, CompiledStep& step) {
    const uint16_t separator = statement_end(config, letter_at);
    if (stays_in_statement(config, step, separator))
        step.next_letter = letter_after(config, letter_at);
    const bool leaves_known_position =
        step.kind != StepKind::kInterpret && step.next_letter != kNoNextLetter;
    step.may_end = !leaves_known_position || may_end_at(config, letter_at) ||
                   may_end_at(config, position_after(step, letter_at));
    if (step.kind == StepKind::kJump && step.label_is_number) {
        step.jump_next_letter = letter_after(config, step.target);
        step.jump_may_end = may_end_at(config, step.target);
        step.form = StepForm::kNumberedJump;
    }
    if (step.kind == StepKind::kPassOver) step.form = StepForm::kPassOver;
}

// The step of the statement at `letter_at`; the current position is left anywhere.
CompiledStep compile_step(Program& program, uint16_t letter_at, RunKind kind) {
    ConfigState& config = program.config;
    CompiledStep step;
    step.end = letter_at;
    const uint8_t letter = char_at(config, letter_at);
    bool compiled = false;
    switch (letter) {
        case 'E':
        case 'K':
        case 'L':
        case 'N':
            step.kind = StepKind::kPassOver;
            compiled = true;
            break;
        case 'R':
            step.kind = StepKind::kGuardOff;
            compiled = true;
            break;
        case 'A':
            step.kind = StepKind::kAssign;
            compiled = compile_assign(config, step);
            break;
        case 'J':
            step.kind = StepKind::kJump;
            compiled = compile_jump(program, step);
            break;
        case 'P':
            step.kind = StepKind::kPosition;
            compiled = compile_position(config, step);
            break;
        case 'X':
            step.kind = StepKind::kPerCharacter;
            compiled = compile_assign(config, step);
            break;
        case 'T':
            step.kind = StepKind::kText;
            compiled = compile_text(config, step);
            break;
        case 'Y':
            step.kind = StepKind::kLiteral;
            compiled = compile_write_literal(config, kind == RunKind::kReading, step);
            break;
        case 'Z':
            step.kind = StepKind::kGuard;
            compiled = compile_guard(config, step);
            break;
        default:
            if (is_number_letter(letter))
                compiled = compile_number(config, letter_at, kind == RunKind::kReading, step);
            break;
    }
    if (!compiled) {
        step = CompiledStep{};
        step.kind = StepKind::kInterpret;
        step.form = StepForm::kInterpret;
    }
    settle_next_letters(config, letter_at, step);
    return step;
}

// 1 + the index of the step of the statement at `letter_at`, compiled now if the
// run meets it for the first time.
uint16_t step_index_at(Program& program, uint16_t letter_at, RunKind kind) {
    ConfigState& config = program.config;
    CompiledProgram& compiled = config.compiled;
    if (compiled.step_at.size() != config.length) compiled.step_at.assign(config.length, 0);
    uint16_t& index = compiled.step_at[letter_at];
    if (index == 0) {
        CompiledStep step = compile_step(program, letter_at, kind);
        config.position = letter_at;
        compiled.steps.push_back(step);
        index = static_cast<uint16_t>(compiled.steps.size());
    }
    return index;
}

}  // namespace

uint16_t step_index(Program& program, RunKind kind, const StepCursor& cursor) {
    CompiledProgram& compiled = program.config.compiled;
    const bool current = cursor.generation == compiled.generation;
    if (current && cursor.next_step != 0) return cursor.next_step;
    const uint16_t index = step_index_at(program, program.config.position, kind);
    if (current && cursor.from_step != 0) {
        CompiledStep& from = compiled.steps[cursor.from_step - 1u];
        (cursor.jumped ? from.jump_next_step : from.next_step) = index;
    }
    return index;
}

}  // namespace config
