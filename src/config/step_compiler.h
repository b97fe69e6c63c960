#pragma once
// Compiles statements into steps (state/compiled_program.h): the first time a run
// meets a statement, its operands, targets and jump target are resolved once, and
// the step learns where the run goes on after it. config/compiled_program.h runs
// the steps.
#include <cstdint>

#include "config/state/compiled_program.h"
#include "config/state/run_state.h"

struct Program;

namespace config {

// Whether a jump's comparison holds between its two sides.
inline bool holds(Comparison comparison, int32_t left, int32_t right) {
    switch (comparison) {
        case Comparison::kGT: return left > right;
        case Comparison::kGE: return left >= right;
        case Comparison::kLT: return left < right;
        case Comparison::kLE: return left <= right;
        case Comparison::kEQ: return left == right;
        case Comparison::kNE: return left != right;
        case Comparison::kFoldedAlways: return true;
        case Comparison::kNever:
        case Comparison::kFoldedNever: return false;
    }
    return false;
}

// 1 + the index of the step of the statement at the current position, compiled now
// if the run meets it for the first time: the cursor's step when it knows it, else
// looked up, and then the step before learns it for its next time.
uint16_t step_index(Program& program, RunKind kind, const StepCursor& cursor);

}  // namespace config
