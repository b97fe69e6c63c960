#pragma once
// What a run checks around every statement: the limits that stop a run that can come
// to no good (a failed file write, too many bytes written, too many statements in a
// row that neither read nor write) and the end of the run. The loop of config/run.cpp
// and the steps run back to back (config/compiled_program.h) share them.
#include <cstdint>
#include <optional>

#include "config/state/config_state.h"
#include "config/state/run_state.h"
#include "state/program.h"

namespace config {

// The keyboard buffer is looked at before every statement; the front end is asked to
// move a person's keys in every this many statements, which keeps a run fast on
// front ends whose poll costs a system call.
inline constexpr uint32_t kFrontEndPollInterval = 64;

// What a run has read and written so far, to tell a run that goes on doing neither.
struct RunProgress {
    uint64_t put_at_start = 0;
    int64_t marker = 0;
    uint64_t idle = 0;  // statements in a row that moved neither channel
};

// A run under way as its loops share it: the number of the statement about to start
// (counted from 1), what it has read and written, and the letter that ends it.
struct RunLoop {
    uint32_t statement = 1;
    RunProgress progress;
    char end_letter = 0;
};

// Where the run stands in both channels: moves whenever a byte is read or written,
// or a file is positioned.
inline int64_t io_marker(const Program& program) {
    const transfer::InputChannel& in = program.transfer.input;
    return static_cast<int64_t>(in.window_start) + in.index +
           static_cast<int64_t>(program.transfer.bytes_put);
}

[[gnu::cold, gnu::noinline]] void report_idle_run(Program& program, uint64_t limit);

// Counts a statement that moved neither channel; true when there were too many in
// a row, after saying so.
inline bool idle_too_long(Program& program, RunProgress& progress) {
    const uint64_t limit = program.config.run.idle_limit;
    if (++progress.idle <= limit) [[likely]]
        return false;
    report_idle_run(program, limit);
    return true;
}

[[gnu::cold, gnu::noinline]] void report_write_limit(Program& program, uint64_t limit);
// A statement that ended the run by itself (Esc at a warning, a failed G).
[[gnu::cold, gnu::noinline]] RunEnd end_set_by_statement(Program& program);
[[gnu::cold, gnu::noinline]] void wait_for_trace_return(Program& program);

// True when the run must stop after a statement that may have read, written or
// moved a file: a failed file write (the save then reports the channel's error
// code), too many bytes, or a loop that does no I/O; after saying why.
inline bool must_stop(Program& program, RunKind kind, RunProgress& progress) {
    const RunState& run = program.config.run;
    if (kind == RunKind::kWriting && program.transfer.sink == transfer::Sink::kFile &&
        program.transfer.output.write_failed)
        return true;
    if (program.transfer.bytes_put - progress.put_at_start > run.write_limit) [[unlikely]] {
        report_write_limit(program, run.write_limit);
        return true;
    }
    const int64_t marker = io_marker(program);
    if (marker == progress.marker) return idle_too_long(program, progress);
    progress.marker = marker;
    progress.idle = 0;
    return false;
}

// After a statement that may have read, written or moved a file, or ended the run:
// how the run ends, when it does. Checks the limits and, while the trace is on,
// waits for the Return that steps it on.
inline std::optional<RunEnd> end_after_statement(Program& program, RunKind kind,
                                                 RunProgress& progress) {
    const RunState& run = program.config.run;
    if (run.abandoned || run.stop) [[unlikely]]
        return end_set_by_statement(program);
    if (must_stop(program, kind, progress)) return RunEnd::kStopped;
    if (run.trace) wait_for_trace_return(program);
    return std::nullopt;
}

// The end of the run at the position a statement left: "E" and the run's end letter
// ("ESU" in a run ending at "ES": no record for the code), or a ".".
inline std::optional<RunEnd> end_at_position(const ConfigState& config, char end_letter) {
    const uint8_t c = char_at(config, config.position);
    if (c == 'E' && char_at(config, config.position + 1u) == uint8_t(end_letter)) {
        const bool not_found = end_letter == 'S' && char_at(config, config.position + 2u) == 'U';
        return not_found ? RunEnd::kNotFound : RunEnd::kEndStatement;
    }
    if (c == '.') return RunEnd::kFinalDot;
    return std::nullopt;
}

// How many statements from `statement` on may start without the run loop's own look
// before them: up to the next one that polls the front end, and no more than the
// statement budget left.
inline uint32_t statements_allowed(const RunState& run, uint32_t statement) {
    uint32_t allowed =
        (kFrontEndPollInterval - statement % kFrontEndPollInterval) % kFrontEndPollInterval;
    if (run.statement_budget >= 0 && run.statement_budget < int64_t{allowed})
        allowed = static_cast<uint32_t>(run.statement_budget);
    return allowed;
}

}  // namespace config
