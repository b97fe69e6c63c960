#include "config/run_checks.h"

#include <string>

#include "platform/machine.h"
#include "toolkit/reports.h"

namespace config {

namespace {

constexpr size_t kTraceLineLength = 79;  // the Return that steps the trace on

}  // namespace

void report_idle_run(Program& program, uint64_t limit) {
    toolkit::report_and_pause(program, " The run was stopped: " + std::to_string(limit) +
                                           " statements in a row read and wrote nothing.");
}

void report_write_limit(Program& program, uint64_t limit) {
    toolkit::report_and_pause(
        program, " The run was stopped: it wrote more than " + std::to_string(limit) + " bytes.");
}

RunEnd end_set_by_statement(Program& program) {
    ConfigState& config = program.config;
    RunState& run = config.run;
    if (run.abandoned) {
        run.abandoned = false;
        return RunEnd::kAbandoned;
    }
    run.stop = false;
    config.position = final_position(config);
    return RunEnd::kFinalDot;
}

void wait_for_trace_return(Program& program) { platform::read_line(program.pc, kTraceLineLength); }

}  // namespace config
