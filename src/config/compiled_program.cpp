#include "config/compiled_program.h"

#include <optional>
#include <vector>

#include "config/data_statements.h"
#include "config/expression.h"
#include "config/expression_value.h"
#include "config/numeric_slot_store.h"
#include "config/run.h"
#include "config/run_caches.h"
#include "config/run_checks.h"
#include "config/statements.h"
#include "config/step_compiler.h"
#include "config/variables.h"
#include "state/program.h"
#include "streams/channels.h"
#include "streams/output_sink.h"

namespace config {

namespace {

// As evaluate_expression at the expression's start: the position moves to its end.
int32_t evaluate(Program& program, const StepExpression& kept) {
    ConfigState& config = program.config;
    config.position = kept.end;
    return evaluate_terms(program, config.expression_terms.data() + kept.first_term,
                          kept.term_count);
}

// Stores an A step's value: into the slot its target was found in when it is known,
// else by its name, and then the step learns the slot.
void store_assigned_value(Program& program, CompiledStep& step, int32_t value) {
    if (step.target_slot != 0) {
        store_numeric_slot(program, step.target_slot, value);
        return;
    }
    set_numeric_variable_at(program, step.target, value);
    const std::vector<uint8_t>& cached = program.config.cached_reference;
    if (step.target < cached.size() && cached[step.target] <= kNumericSlots)
        step.target_slot = cached[step.target];
}

void run_assign(Program& program, CompiledStep& step) {
    const int32_t value = evaluate(program, step.value);
    store_assigned_value(program, step, value);
    if (program.config.run.trace) trace_value(program, value);
    if (step.next_letter == kNoNextLetter) take_description(program, VariableKind::kNumeric);
}

// True when the jump is taken; the position is then its target.
inline bool run_jump(Program& program, const CompiledStep& step) {
    ConfigState& config = program.config;
    if (step.comparison == Comparison::kFoldedAlways ||
        step.comparison == Comparison::kFoldedNever) {
        config.position =
            step.comparison == Comparison::kFoldedAlways ? step.target : step.right.end;
        return step.comparison == Comparison::kFoldedAlways;
    }
    uint16_t target = step.target;
    if (!step.label_is_number)
        target = label_position(config, static_cast<uint16_t>(evaluate(program, step.label)));
    const int32_t left = evaluate(program, step.value);
    const int32_t right = evaluate(program, step.right);
    if (!holds(step.comparison, left, right)) return false;
    config.position = target;
    return true;
}

void run_position(Program& program, const CompiledStep& step, RunKind kind) {
    if (kind != RunKind::kReading && kind != RunKind::kWriting) return;
    const int32_t position = evaluate(program, step.value);
    if (kind == RunKind::kReading) {
        streams::seek_input(program, position);
    } else {
        streams::seek_output(program, position);
    }
}

void run_read_number(Program& program, const CompiledStep& step) {
    ConfigState& config = program.config;
    config.position = step.after;
    const int32_t value = read_number_value(program, step.letter,
                                            Modifiers{step.modifier_first, step.modifier_second});
    set_numeric_variable_at(program, step.target, value);
    trace_value(program, value);
    config.position = step.end;
    take_description(program, VariableKind::kNumeric);
}

void run_put_number(Program& program, const CompiledStep& step) {
    const int32_t value = evaluate(program, step.value);
    trace_value(program, value);
    put_number_value(program, step.letter, Modifiers{step.modifier_first, step.modifier_second},
                     value);
}

std::string_view literal_of(const ConfigState& config, const CompiledStep& step) {
    if (!step.has_literal) return {};
    return {reinterpret_cast<const char*>(text(config)) + step.literal_start, step.literal_length};
}

void run_text(Program& program, const CompiledStep& step) {
    ConfigState& config = program.config;
    config.position = step.end;
    const std::string_view literal = literal_of(config, step);
    set_string_variable_at(program, step.target, literal);
    trace_text(program, literal);
    take_description(program, VariableKind::kString);
}

void run_write_literal(Program& program, const CompiledStep& step) {
    ConfigState& config = program.config;
    config.position = step.end;
    const std::string_view literal = literal_of(config, step);
    streams::put(program, reinterpret_cast<const uint8_t*>(literal.data()),
                 static_cast<uint16_t>(literal.size()));
}

void run_guard(Program& program, const CompiledStep& step, RunKind kind) {
    if (kind != RunKind::kReading && kind != RunKind::kWriting) return;
    const int32_t start = run_file_position(program, kind);
    const auto label = static_cast<uint16_t>(evaluate(program, step.label));
    const int32_t size = evaluate(program, step.value);
    RunState& run = program.config.run;
    run.guard_label = label;
    run.guard_end =
        static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(size));
    run.guard_on = true;
}

// Runs the step; false when it does not hold for this run and the interpreter must
// run the statement instead. `jumped` tells a jump that was taken.
bool run_step(Program& program, RunKind kind, CompiledStep& step, bool& jumped) {
    ConfigState& config = program.config;
    switch (step.kind) {
        case StepKind::kPassOver: return true;
        case StepKind::kGuardOff:
            if (kind == RunKind::kReading || kind == RunKind::kWriting) config.run.guard_on = false;
            return true;
        case StepKind::kAssign: run_assign(program, step); return true;
        case StepKind::kJump: jumped = run_jump(program, step); return true;
        case StepKind::kPosition: run_position(program, step, kind); return true;
        case StepKind::kText: run_text(program, step); return true;
        case StepKind::kPerCharacter:
            store_per_character_value(program, step.target, evaluate(program, step.value));
            return true;
        case StepKind::kGuard: run_guard(program, step, kind); return true;
        case StepKind::kLiteral:
            if (step.reading != (kind == RunKind::kReading)) return false;
            if (!step.reading) run_write_literal(program, step);
            return true;
        case StepKind::kReadNumber:
        case StepKind::kPutNumber:
            // A data step holds for the run kind it was compiled in.
            if (step.reading != (kind == RunKind::kReading)) return false;
            step.kind == StepKind::kReadNumber ? run_read_number(program, step)
                                               : run_put_number(program, step);
            return true;
        case StepKind::kNotCompiled:
        case StepKind::kInterpret: return false;
    }
    return false;
}

// Steps that only compute: they neither read nor write nor move a file.
bool touches_no_channel(StepKind kind) {
    return kind == StepKind::kAssign || kind == StepKind::kJump || kind == StepKind::kPassOver ||
           kind == StepKind::kGuardOff;
}

// Runs the step at the current position and leaves the cursor telling where the run
// goes on.
[[gnu::noinline]] void run_step_at_position(Program& program, RunKind kind, StepCursor& cursor) {
    ConfigState& config = program.config;
    const uint16_t index = step_index(program, kind, cursor);
    CompiledStep& step = config.compiled.steps[index - 1u];
    bool jumped = false;
    if (!run_step(program, kind, step, jumped)) {
        run_statement(program, kind);
        cursor = StepCursor{};
        return;
    }
    // A jump whose label is an expression goes on where the position says.
    const bool known = !jumped || step.label_is_number;
    cursor.next_letter = !known ? kNoNextLetter : jumped ? step.jump_next_letter : step.next_letter;
    const bool learns = cursor.next_letter != kNoNextLetter;
    cursor.next_step = !learns ? 0 : jumped ? step.jump_next_step : step.next_step;
    cursor.from_step = learns ? index : 0;
    cursor.jumped = jumped;
    cursor.channels_untouched = touches_no_channel(step.kind);
    cursor.generation = config.compiled.generation;
}

// The cursor after a step that only computed, whose next statement is known; true
// when the run may end where it left the position.
[[gnu::always_inline]] inline bool go_on_after(StepCursor& cursor, const CompiledStep& step,
                                               uint16_t index, bool jumped) {
    cursor.next_letter = jumped ? step.jump_next_letter : step.next_letter;
    const bool learns = cursor.next_letter != kNoNextLetter;
    cursor.next_step = !learns ? 0 : jumped ? step.jump_next_step : step.next_step;
    cursor.from_step = learns ? index : 0;
    cursor.jumped = jumped;
    cursor.channels_untouched = true;
    return jumped ? step.jump_may_end : step.may_end;
}

// As run_step_at_position, with the steps that come most often in a loop (an
// assignment to a known slot, a jump to a numbered label, a statement passed over)
// run here, without the trace (it is off while the steps run back to back). True
// when the run may end where the step left the position.
[[gnu::always_inline]] inline bool run_next_step(Program& program, RunKind kind,
                                                 StepCursor& cursor) {
    CompiledProgram& compiled = program.config.compiled;
    const uint16_t index = cursor.next_step;
    if (index == 0) {
        StepCursor before = cursor;  // the step before learns the one found
        run_step_at_position(program, kind, before);
        cursor = before;
        return true;
    }
    CompiledStep& step = compiled.steps[index - 1u];
    switch (step.kind) {
        case StepKind::kAssign:
            if (step.target_slot == 0 || step.next_letter == kNoNextLetter) break;
            store_numeric_slot(program, step.target_slot, evaluate(program, step.value));
            return go_on_after(cursor, step, index, false);
        case StepKind::kJump:
            if (!step.label_is_number) break;
            return go_on_after(cursor, step, index, run_jump(program, step));
        case StepKind::kPassOver: return go_on_after(cursor, step, index, false);
        default: break;
    }
    StepCursor before = cursor;
    run_step_at_position(program, kind, before);
    cursor = before;
    return true;
}

// Before a statement that follows one that may have moved a file or brought a key:
// false when the run loop must look itself (a key waiting, the trace on, the size
// guard reached); else FP is the file position now.
bool ready_after_moving_step(Program& program, RunKind kind, int32_t& file_position) {
    const RunState& run = program.config.run;
    if (!program.pc.keyboard.buffer.empty() || run.trace) return false;
    if (kind != RunKind::kReading && kind != RunKind::kWriting) return true;
    file_position = run_file_position(program, kind);
    return !(run.guard_on && file_position >= run.guard_end);
}

}  // namespace

void run_compiled_statement(Program& program, RunKind kind, StepCursor& cursor) {
    ConfigState& config = program.config;
    if (config.run.interpret_only || kind == RunKind::kOpening ||
        config.position >= config.length) {
        run_statement(program, kind);
        cursor = StepCursor{};
        return;
    }
    run_step_at_position(program, kind, cursor);
}

std::optional<RunEnd> run_compiled_statements(Program& program, RunKind kind, StepCursor& cursor,
                                              RunLoop& loop) {
    ConfigState& config = program.config;
    RunState& run = config.run;
    if (run.interpret_only || run.trace || kind == RunKind::kOpening) return std::nullopt;
    const bool has_file = kind == RunKind::kReading || kind == RunKind::kWriting;
    int32_t file_position = 0;
    bool moved = true;  // the step before may have moved a file or brought a key
    // The cursor is the loop's own while it runs (the caller's is given back on every
    // way out), so that it can stay in registers.
    StepCursor local = cursor;
    struct GiveBack {
        StepCursor& to;
        const StepCursor& from;
        ~GiveBack() { to = from; }
    } give_back{cursor, local};
    for (uint32_t allowed = statements_allowed(run, loop.statement); allowed > 0; --allowed) {
        if (moved) {
            if (!ready_after_moving_step(program, kind, file_position)) return std::nullopt;
            if (local.generation != config.compiled.generation) local.next_step = 0;
        }
        if (local.next_letter == kNoNextLetter) {
            const uint16_t separator = statement_end(config, config.position);
            if (separator >= final_position(config)) return std::nullopt;
            local.next_letter = static_cast<uint16_t>(separator + 1);
        }
        if (has_file) config.numeric[kSlotFP].value = file_position;
        if (run.statement_budget > 0) --run.statement_budget;
        config.position = local.next_letter;
        ++run.statements_run;
        ++loop.statement;

        const bool may_end = run_next_step(program, kind, local);
        moved = !local.channels_untouched;
        if (!moved) {
            if (idle_too_long(program, loop.progress)) return RunEnd::kStopped;
        } else if (const std::optional<RunEnd> end =
                       end_after_statement(program, kind, loop.progress)) {
            return end;
        }
        if (!may_end) continue;
        if (const std::optional<RunEnd> end = end_at_position(config, loop.end_letter)) return end;
    }
    return std::nullopt;
}

void forget_compiled_program(ConfigState& config) {
    config.compiled.step_at.assign(config.length, 0);
    config.compiled.steps.clear();
    ++config.compiled.generation;
}

}  // namespace config
