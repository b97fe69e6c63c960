// Arbitrary configuration text through compaction and preparation (and the runs of
// every section). Nothing may crash, hang, leak or touch memory outside its buffers.
// Each input runs twice, through the compiled steps and through the interpreter
// alone; the two must leave the same files, screen, variables and run ends.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "charstore/character_table.h"
#include "config/compaction.h"
#include "config/config_file.h"
#include "config/prepare.h"
#include "config/run.h"
#include "config/state/config_state.h"
#include "config/variables.h"
#include "platform/front_end.h"
#include "platform/machine.h"
#include "state/program.h"
#include "streams/channels.h"
#include "streams/output_sink.h"

namespace {

constexpr size_t kHeapBudget = size_t{16} * 1024 * 1024;
constexpr int64_t kStatementBudget = 20000;

// The text as read_configuration_file makes it, without the file: a text beginning
// with "*" is taken as compact (a final "." appended when missing), any other is
// compacted in place.
bool install_text(Program& program, const uint8_t* data, size_t size) {
    size = std::min<size_t>(size, config::kMaxTextLength - 1);
    platform::HeapBlock block = program.pc.heap.allocate(size + 1);
    if (!block) return false;
    if (size > 0) std::memcpy(block.data(), data, size);
    uint32_t length = 0;
    if (size > 0 && data[0] == '*') {
        length = static_cast<uint32_t>(size);
        if (data[size - 1] != '.') block.data()[length++] = '.';
    } else {
        length = config::compact_in_place(block.data(), static_cast<uint32_t>(size));
    }
    config::install_configuration_text(program.config, std::move(block),
                                       static_cast<uint16_t>(length));
    return true;
}

// Compaction and preparation; the opening statements run here.
void compact_and_prepare(Program& program, const uint8_t* data, size_t size) {
    if (!install_text(program, data, size)) return;
    config::prepare_configuration(program);
}

// ---- Runs of every section over arbitrary input bytes ----

// The input font file follows the configuration text after these two bytes; without
// them the input file is empty.
constexpr std::string_view kInputMark("\xFF\xFE", 2);
// Statements each run may start: enough for loops over a few characters, and a
// "C" statement may ask for every code, so runs stay short.
constexpr int64_t kRunStatementBudget = 3000;
// Prompts a run reaches are answered with Return, up to this many in one input.
constexpr int kMaxWaits = 400;

// A person who presses Return whenever the program waits, and never in between.
class ReturnPresser : public platform::FrontEnd {
public:
    void present(platform::Machine&) override {}
    void poll(platform::Machine&) override {}
    void wait(platform::Machine& pc, int) override {
        if (++waits_ > kMaxWaits) throw platform::SessionEnd{3};
        platform::push_key(pc.keyboard, platform::kEnter);
    }

private:
    int waits_ = 0;
};

// One directory for the fuzzer's files, made at the first run and removed at exit.
std::string fuzz_directory;

void remove_fuzz_directory() {
    std::remove((fuzz_directory + "/input.fnt").c_str());
    std::remove((fuzz_directory + "/output.fnt").c_str());
    rmdir(fuzz_directory.c_str());
}

const std::string& work_directory() {
    if (fuzz_directory.empty()) {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                              "/quillon-config-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) abort();
        fuzz_directory = pattern;
        atexit(remove_fuzz_directory);
    }
    return fuzz_directory;
}

struct RunPlan {
    config::Section section;
    char end_letter;
    config::RunKind kind;
};

constexpr RunPlan kRuns[] = {
    {config::Section::kI, 'T', config::RunKind::kReading},
    {config::Section::kI, 'I', config::RunKind::kReading},
    {config::Section::kT, 'T', config::RunKind::kReading},
    {config::Section::kS, 'S', config::RunKind::kReading},
    {config::Section::kO, 'T', config::RunKind::kWriting},
    {config::Section::kO, 'I', config::RunKind::kWriting},
    {config::Section::kZ, 'T', config::RunKind::kWriting},
    {config::Section::kC, 'S', config::RunKind::kWriting},
    {config::Section::kP, 'P', config::RunKind::kPrinting},
};

// What the runs of one input left, for the comparison of the two paths.
struct Observed {
    std::vector<int> ends;  // each run's RunEnd, -1 for a run not started
    std::string files;      // the output file after each run and the printer bytes
    std::string variables;
    std::string screen;
    uint64_t statements = 0;
    uint32_t characters = 0;
    bool session_ended = false;
};

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void observe_state(const Program& program, Observed& seen) {
    const config::ConfigState& config = program.config;
    for (const config::NumericVariable& v : config.numeric)
        seen.variables += std::to_string(v.name) + "=" + std::to_string(v.value) + ";";
    for (uint16_t slot = 1; slot <= config::kStringSlots; ++slot) {
        seen.variables += std::to_string(config.strings[slot].name) + "=";
        seen.variables.append(config::string_value(config, slot));
        seen.variables += ";";
    }
    for (const auto& row : program.pc.console.cells)
        for (const platform::Cell& cell : row) {
            seen.screen += static_cast<char>(cell.ch);
            seen.screen += static_cast<char>(cell.attr);
        }
    seen.statements = config.run.statements_run;
    seen.characters = program.chars.created;
}

// One run as the load, save and printer screens start it, with its files around it;
// the bytes a printing run put are appended to `printed`. Answers how the run ended
// (-1 when it did not start).
int run_one(Program& program, const RunPlan& plan, int64_t budget, const std::string& input_path,
            const std::string& output_path, std::string& printed) {
    program.config.run.statement_budget = budget;
    int end = -1;
    switch (plan.kind) {
        case config::RunKind::kReading:
            streams::open_input(program, input_path);
            if (streams::input_open(program)) {
                program.transfer.load_mark = plan.end_letter == 'T';
                end = static_cast<int>(
                    config::run_section(program, plan.section, plan.end_letter, plan.kind));
            }
            streams::close_input(program);
            break;
        case config::RunKind::kWriting:
            streams::create_output(program, output_path);
            if (streams::output_open(program))
                end = static_cast<int>(
                    config::run_section(program, plan.section, plan.end_letter, plan.kind));
            streams::close_output(program);
            break;
        default:
            streams::begin_printer_operation(program);
            end = static_cast<int>(
                config::run_section(program, plan.section, plan.end_letter, plan.kind));
            program.transfer.sink = transfer::Sink::kFile;
            printed.append(program.pc.printer.pending.begin(), program.pc.printer.pending.end());
            program.pc.printer.pending.clear();  // nothing is delivered
            break;
    }
    return end;
}

// The budget of each run: its end falls anywhere among the statements that run back
// to back between two that poll the front end.
void run_every_section(Program& program, std::string_view input, bool trace, int64_t budget,
                       Observed& seen) {
    const std::string input_path = work_directory() + "/input.fnt";
    const std::string output_path = work_directory() + "/output.fnt";
    std::ofstream(input_path, std::ios::binary | std::ios::trunc)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
    std::remove(output_path.c_str());
    program.config.run.trace = trace;
    for (const RunPlan& plan : kRuns) {
        seen.ends.push_back(run_one(program, plan, budget, input_path, output_path, seen.files));
        seen.files += "|" + file_bytes(output_path) + "|";
    }
}

// The whole input on a fresh program, through one path.
Observed run_input(const uint8_t* data, size_t size, std::string_view input, bool interpret_only) {
    platform::Machine pc;
    pc.heap.set_budget(kHeapBudget);
    Program program(pc);
    charstore::start_up_characters(program);
    config::clear_variables(program);
    config::parameters_to_variables(program);
    program.config.run.statement_budget = kStatementBudget;
    program.config.run.interpret_only = interpret_only;
    ReturnPresser person;
    pc.front_end = &person;
    Observed seen;
    try {
        compact_and_prepare(program, data, size);
        // Some inputs traced; the run budget differs with the input's size.
        run_every_section(program, input, size % 16 == 5,
                          kRunStatementBudget - static_cast<int64_t>(size % 131), seen);
    } catch (const platform::SessionEnd&) {
        // The prompts ran out of Returns: the session would end here.
        seen.session_ended = true;
    }
    streams::close_input(program);
    streams::close_output(program);
    observe_state(program, seen);
    return seen;
}

bool same(const Observed& a, const Observed& b) {
    return a.ends == b.ends && a.files == b.files && a.variables == b.variables &&
           a.screen == b.screen && a.statements == b.statements && a.characters == b.characters &&
           a.session_ended == b.session_ended;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view whole(reinterpret_cast<const char*>(data), size);
    size_t mark = whole.find(kInputMark);
    std::string_view input =
        mark == std::string_view::npos ? std::string_view() : whole.substr(mark + 2);
    if (mark != std::string_view::npos) size = mark;

    const Observed compiled = run_input(data, size, input, false);
    const Observed interpreted = run_input(data, size, input, true);
    if (!same(compiled, interpreted)) {
        std::fprintf(stderr, "the compiled steps and the interpreter differ\n");
        abort();
    }
    return 0;
}
