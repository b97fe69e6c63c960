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
    if (step.target_slot != 0 && step.next_letter != kNoNextLetter)
        step.form = StepForm::kAssignToSlot;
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

// Runs step `index` (1 + its index), the one at the current position, and leaves the
// cursor telling where the run goes on; true when the run may end where the step
// left the position.
[[gnu::noinline]] bool run_step_of_index(Program& program, RunKind kind, StepCursor& cursor,
                                         uint16_t index) {
    ConfigState& config = program.config;
    CompiledStep& step = config.compiled.steps[index - 1u];
    bool jumped = false;
    if (!run_step(program, kind, step, jumped)) {
        run_statement(program, kind);
        cursor = StepCursor{};
        return true;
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
    return !known || (jumped ? step.jump_may_end : step.may_end);
}

// The same for the step at the current position, compiled now if the run meets it
// for the first time.
bool run_step_at_position(Program& program, RunKind kind, StepCursor& cursor) {
    return run_step_of_index(program, kind, cursor, step_index(program, kind, cursor));
}

// What the steps run back to back do next: a form of step (StepForm), or leave.
enum class Form : uint8_t { kGeneral, kAssignToSlot, kNumberedJump, kPassOver, kInterpret, kLeave };
static_assert(Form(StepForm::kGeneral) == Form::kGeneral &&
              Form(StepForm::kAssignToSlot) == Form::kAssignToSlot &&
              Form(StepForm::kNumberedJump) == Form::kNumberedJump &&
              Form(StepForm::kPassOver) == Form::kPassOver &&
              Form(StepForm::kInterpret) == Form::kInterpret);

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

// The run loop's work between statements while the steps run back to back, in the
// order run_one_statement (config/run.cpp) does it, and the forms of step run in
// place. Only the cursor is shared with the functions it calls, so that the rest
// can stay in registers.
class BackToBack {
public:
    BackToBack(Program& program, RunKind kind, StepCursor& cursor, RunLoop& loop)
        : program_(program),
          config_(program.config),
          kind_(kind),
          loop_(loop),
          cursor_(cursor),
          has_file_(kind == RunKind::kReading || kind == RunKind::kWriting),
          allowed_(statements_allowed(program.config.run, loop.statement)) {}
    BackToBack(const BackToBack&) = delete;
    BackToBack& operator=(const BackToBack&) = delete;

    // How the run ended, when a statement ended it.
    std::optional<RunEnd> end;

    // Starts the next statement: the form of its step, or kLeave when the run loop
    // must look before it itself.
    [[gnu::always_inline]] Form begin_statement() {
        RunState& run = config_.run;
        if (allowed_ == 0) return Form::kLeave;
        --allowed_;
        if (moved_) {
            if (!ready_after_moving_step(program_, kind_, file_position_)) return Form::kLeave;
            if (cursor_.generation != config_.compiled.generation) cursor_.next_step = 0;
        }
        if (cursor_.next_letter == kNoNextLetter) {
            const uint16_t separator = statement_end(config_, config_.position);
            if (separator >= final_position(config_)) return Form::kLeave;
            cursor_.next_letter = static_cast<uint16_t>(separator + 1);
        }
        if (has_file_) config_.numeric[kSlotFP].value = file_position_;
        if (run.statement_budget > 0) --run.statement_budget;
        config_.position = cursor_.next_letter;
        ++run.statements_run;
        ++loop_.statement;
        index_ = cursor_.next_step != 0 ? cursor_.next_step : compiled_step_here();
        if (index_ == 0) return Form::kGeneral;
        step_ = &config_.compiled.steps[index_ - 1u];
        return static_cast<Form>(step_->form);
    }

    // Runs a step of any form as a single statement runs it, and goes on; a statement
    // met for the first time is compiled.
    [[gnu::always_inline]] Form after_general_step() {
        if (index_ == 0) return after_step(run_step_at_position(program_, kind_, cursor_));
        return after_step(run_step_of_index(program_, kind_, cursor_, index_));
    }

    // Runs a statement the compiler does not know through the interpreter, and goes on.
    [[gnu::always_inline]] Form after_interpreted_step() {
        run_statement(program_, kind_);
        cursor_ = StepCursor{};
        return after_step(true);
    }

    void assign_to_slot() {
        store_numeric_slot(program_, step_->target_slot, evaluate(program_, step_->value));
        may_end_ = go_on_after(false);
    }
    void numbered_jump() { may_end_ = go_on_after(run_jump(program_, *step_)); }
    void pass_over() { may_end_ = go_on_after(false); }

    // After a step that only computed: one more idle statement, and the run's end
    // where one may be.
    [[gnu::always_inline]] Form after_computing_step() {
        moved_ = false;
        if (idle_too_long(program_, loop_.progress)) return stop(RunEnd::kStopped);
        return look_for_end(may_end_);
    }

private:
    // 1 + the index of the step compiled for the statement at the current position
    // (0 when none is yet), which the step before learns as the one after it.
    uint16_t compiled_step_here() {
        CompiledProgram& compiled = config_.compiled;
        const uint16_t letter = config_.position;
        const uint16_t index = letter < compiled.step_at.size() ? compiled.step_at[letter] : 0;
        if (index != 0 && cursor_.from_step != 0 && cursor_.generation == compiled.generation) {
            CompiledStep& from = compiled.steps[cursor_.from_step - 1u];
            (cursor_.jumped ? from.jump_next_step : from.next_step) = index;
        }
        return index;
    }

    // After a step that may have moved a file or ended the run.
    [[gnu::always_inline]] Form after_step(bool may_end) {
        moved_ = !cursor_.channels_untouched;
        if (!moved_) {
            if (idle_too_long(program_, loop_.progress)) return stop(RunEnd::kStopped);
        } else if ((end = end_after_statement(program_, kind_, loop_.progress))) {
            return Form::kLeave;
        }
        return look_for_end(may_end);
    }
    Form stop(RunEnd how) {
        end = how;
        return Form::kLeave;
    }
    [[gnu::always_inline]] Form look_for_end(bool may_end) {
        if (may_end && (end = end_at_position(config_, loop_.end_letter))) return Form::kLeave;
        return begin_statement();
    }
    // The cursor after a step that only computed, whose next statement is known; true
    // when the run may end where it left the position.
    [[gnu::always_inline]] bool go_on_after(bool jumped) {
        const CompiledStep& step = *step_;
        cursor_.next_letter = jumped ? step.jump_next_letter : step.next_letter;
        const bool learns = cursor_.next_letter != kNoNextLetter;
        cursor_.next_step = !learns ? 0 : jumped ? step.jump_next_step : step.next_step;
        cursor_.from_step = learns ? index_ : 0;
        cursor_.jumped = jumped;
        cursor_.channels_untouched = true;
        return jumped ? step.jump_may_end : step.may_end;
    }

    Program& program_;
    ConfigState& config_;
    RunKind kind_;
    RunLoop& loop_;
    StepCursor& cursor_;
    bool has_file_;
    uint32_t allowed_;  // statements that may still start (config/run_checks.h)
    int32_t file_position_ = 0;
    bool moved_ = true;  // the step before may have moved a file or brought a key
    bool may_end_ = false;
    uint16_t index_ = 0;  // 1 + the index of the step of the statement under way
    CompiledStep* step_ = nullptr;
};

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
    const RunState& run = program.config.run;
    if (run.interpret_only || run.trace || kind == RunKind::kOpening) return std::nullopt;
    BackToBack steps(program, kind, cursor, loop);
    // Each form of step goes on to the next statement's form from its own place, so
    // that the jump to the next one is foreseen from the step before it.
    static void* const kForms[] = {&&general,   &&assign_to_slot, &&numbered_jump,
                                   &&pass_over, &&interpret,      &&leave};
    goto* kForms[static_cast<size_t>(steps.begin_statement())];
general:
    goto* kForms[static_cast<size_t>(steps.after_general_step())];
interpret:
    goto* kForms[static_cast<size_t>(steps.after_interpreted_step())];
assign_to_slot:
    steps.assign_to_slot();
    goto* kForms[static_cast<size_t>(steps.after_computing_step())];
numbered_jump:
    steps.numbered_jump();
    goto* kForms[static_cast<size_t>(steps.after_computing_step())];
pass_over:
    steps.pass_over();
    goto* kForms[static_cast<size_t>(steps.after_computing_step())];
leave:
    return steps.end;
}

void forget_compiled_program(ConfigState& config) {
    config.compiled.step_at.assign(config.length, 0);
    config.compiled.steps.clear();
    ++config.compiled.generation;
}

}  // namespace config
