#pragma once
// The state of a configuration run: what it acts on, how it ended, and the run
// under way. One member of ConfigState.
#include <cstdint>

namespace config {

// What the data statements act on. Opening statements run outside any run: only
// "#", "A", "T" and "X" run there, they act as in every run and show no trace.
enum class RunKind : uint8_t { kReading, kWriting, kPrinting, kOpening };

// How a run ended.
enum class RunEnd : uint8_t {
    kEndStatement,  // at "E" followed by the run's end letter
    kNotFound,      // at "ESU": a single-character load found no record for the code
    kFinalDot,      // no further statement (also: unset section or label, failed G)
    kAbandoned,     // the user pressed Esc; the caller closes its files
    kBudgetSpent,   // the statement budget (a test and fuzz hook) ran out
};

// The bit writer of the O statements: the bits of the byte begun (at their places
// in `pending`), how many there are, the order they fill a byte in, and the bytes
// completed since the last flush.
struct BitWriterState {
    uint8_t pending = 0;
    uint8_t pending_bits = 0;
    bool least_significant_first = false;  // OL; OM (and every run's start) is most first
    uint32_t bytes = 0;
};

// State of the run under way and the trace switch; one member of ConfigState.
struct RunState {
    bool trace = false;  // configuration trace: off at start-up, keys 5 and 6 of F8
    RunKind kind = RunKind::kOpening;
    char end_letter = 0;
    // The size guard (Z and R); off at the start of every run.
    bool guard_on = false;
    uint16_t guard_label = 0;
    int32_t guard_end = 0;
    // Set by a statement (a reading G that could not create its character) to end
    // the run at the final "." once the statement returns.
    bool stop = false;
    // Set by a warning ("#W") answered with Esc: the run ends as Esc ends it.
    bool abandoned = false;
    // Statements a run may still start; negative means no limit. The program never
    // sets it; fuzz harnesses and tests do, so that a looping configuration ends.
    int64_t statement_budget = -1;
    uint64_t statements_run = 0;  // counted over every run, for measurements
    BitWriterState bits;          // empty at the start of every run
};

}  // namespace config
