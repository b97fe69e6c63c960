#pragma once
// Runs statements through their compiled steps (state/compiled_program.h). The first
// time a run meets a statement it is compiled (config/step_compiler.h); from then on
// the step does what the interpreter would do, with the same effects on the
// variables, the files, the trace and the current position, without reading the
// text again. Statements the compiler does not know run through the interpreter at
// their place.
#include <cstdint>
#include <optional>

#include "config/state/compiled_program.h"
#include "config/state/run_state.h"

struct Program;

namespace config {

struct ConfigState;
struct RunLoop;

// Runs the statement whose letter is at the current position, as run_statement does.
// The cursor tells the step there when the step before knew it, and is left telling
// where the run goes on: the letter of the next statement when this step knows it
// (kNoNextLetter when the run must find it from the position) and its step.
void run_compiled_statement(Program& program, RunKind kind, StepCursor& cursor);

// Runs the statements from the cursor's on, one after another, each with what the
// run does around it (config/run_checks.h), until one ends the run (its end is
// answered) or the run loop must look before the next one itself: the statement
// that polls the front end, the budget spent, a key waiting, the trace on, the size
// guard reached, or no statement after the final ".". The loop's statement number
// counts the statements run.
std::optional<RunEnd> run_compiled_statements(Program& program, RunKind kind, StepCursor& cursor,
                                              RunLoop& loop);

// Forgets every step: the text, the labels or the side tables changed.
void forget_compiled_program(ConfigState& config);

}  // namespace config
