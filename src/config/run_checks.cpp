#include "config/run_checks.h"

#include <string>

#include "platform/machine.h"
#include "toolkit/reports.h"

namespace config {

namespace {

constexpr size_t kTraceLineLength = 79;  // the Return that steps the trace on

// True when the run must stop, after saying why.
bool must_stop(Program& program, RunKind kind, RunProgress& progress) {
    const RunState& run = program.config.run;
    if (kind == RunKind::kWriting && program.transfer.sink == transfer::Sink::kFile &&
        program.transfer.output.write_failed)
        return true;
    if (program.transfer.bytes_put - progress.put_at_start > run.write_limit) {
        toolkit::report_and_pause(program, " The run was stopped: it wrote more than " +
                                               std::to_string(run.write_limit) + " bytes.");
        return true;
    }
    const int64_t marker = io_marker(program);
    if (marker == progress.marker) return idle_too_long(program, progress);
    progress.marker = marker;
    progress.idle = 0;
    return false;
}

}  // namespace

void report_idle_run(Program& program, uint64_t limit) {
    toolkit::report_and_pause(program, " The run was stopped: " + std::to_string(limit) +
                                           " statements in a row read and wrote nothing.");
}

std::optional<RunEnd> end_after_statement(Program& program, RunKind kind, RunProgress& progress) {
    ConfigState& config = program.config;
    RunState& run = config.run;
    if (run.abandoned) {
        run.abandoned = false;
        return RunEnd::kAbandoned;
    }
    if (run.stop) {
        run.stop = false;
        config.position = final_position(config);
        return RunEnd::kFinalDot;
    }
    if (must_stop(program, kind, progress)) return RunEnd::kStopped;
    if (run.trace) platform::read_line(program.pc, kTraceLineLength);
    return std::nullopt;
}

}  // namespace config
