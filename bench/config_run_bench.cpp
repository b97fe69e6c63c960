// Speed of configuration runs: reading a 256-character font of 16 x 32 dots with a
// small header-and-loop configuration, writing it back with the matching section,
// and a loop of plain statements. Each reports statements per second; the time per
// iteration is the time of one run. Argument 0 runs the compiled steps, 1 the
// interpreter alone, side by side in one run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "charstore/character_table.h"
#include "config/run.h"
#include "config/variables.h"
#include "platform/machine.h"
#include "state/program.h"
#include "streams/channels.h"

namespace {

// A header of cell width, cell height and the number of characters, then each
// character as its code and 64 bytes of rows (16 dots: 2 bytes a row, 32 rows).
constexpr const char* kConfiguration =
    "N,\"Bench\";E;"
    "KI;W:FW;W:FH;W:NC;A:CW=16;A:CH=32;A:DF=1;L1;U:CC;G;A:NC=NC-1;J1,NC,GT,0;ET;"
    "KO;W:FW;W:FH;W:256;A:CC=0;L2;C;U:CC;G;A:CC=CC+1;J2,CC,LT,256;ET;"
    "KP;A:NN=0;L3;A:NN=NN+1;A:XX=NN*3+CW/2-FW;J3,NN,LT,100000;EP;.";

constexpr int kCharacters = 256;
constexpr int kBytesPerCharacter = 64;

std::string font_bytes() {
    std::string font = {0, 16, 0, 32, 1, 0};
    for (int code = 0; code < kCharacters; ++code) {
        font.push_back(static_cast<char>(code));
        for (int i = 0; i < kBytesPerCharacter; ++i)
            font.push_back(static_cast<char>(code * 7 + i));
    }
    return font;
}

// A program with the configuration in force and prepared.
struct Bench {
    platform::Machine pc;
    Program program{pc};
    std::string input_path = bench::temp_path("input.fnt");
    std::string output_path = bench::temp_path("output.fnt");

    explicit Bench(const benchmark::State& state) {
        bench::start_fresh(program);
        program.config.run.interpret_only = state.range(0) != 0;
        bench::install_text(program, kConfiguration);
        std::string font = font_bytes();
        std::ofstream(input_path, std::ios::binary)
            .write(font.data(), std::streamsize(font.size()));
    }
    ~Bench() {
        streams::close_input(program);
        streams::close_output(program);
        std::remove(input_path.c_str());
        std::remove(output_path.c_str());
    }

    // A run that went wrong ends here instead of filling the disk.
    void guard() { program.config.run.statement_budget = 1000000; }

    bool read_font() {
        guard();
        streams::seek_input(program, 0);
        return config::run_section(program, config::Section::kI, 'T', config::RunKind::kReading) ==
               config::RunEnd::kEndStatement;
    }
};

void report(benchmark::State& state, uint64_t statements) {
    state.counters["statements/s"] =
        benchmark::Counter(static_cast<double>(statements), benchmark::Counter::kIsRate);
    state.counters["statements/run"] = benchmark::Counter(static_cast<double>(statements) /
                                                          static_cast<double>(state.iterations()));
}

void BM_ReadingRun(benchmark::State& state) {
    Bench b(state);
    streams::open_input(b.program, b.input_path);
    uint64_t before = b.program.config.run.statements_run;
    for (auto _ : state) {
        if (!b.read_font()) state.SkipWithError("the reading run did not reach ET");
    }
    report(state, b.program.config.run.statements_run - before);
    if (!charstore::has_character(b.program.chars, 255)) state.SkipWithError("no character 255");
}
BENCHMARK(BM_ReadingRun)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WritingRun(benchmark::State& state) {
    Bench b(state);
    streams::open_input(b.program, b.input_path);
    b.read_font();
    streams::close_input(b.program);
    streams::create_output(b.program, b.output_path);
    uint64_t before = b.program.config.run.statements_run;
    for (auto _ : state) {
        streams::seek_output(b.program, 0);
        b.guard();
        if (config::run_section(b.program, config::Section::kO, 'T', config::RunKind::kWriting) !=
            config::RunEnd::kEndStatement)
            state.SkipWithError("the writing run did not reach ET");
    }
    report(state, b.program.config.run.statements_run - before);
    streams::close_output(b.program);
    if (std::ifstream(b.output_path, std::ios::binary | std::ios::ate).tellg() !=
        static_cast<std::streamoff>(font_bytes().size()))
        state.SkipWithError("the written font differs in size from the one read");
}
BENCHMARK(BM_WritingRun)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Assignments and a jump only: the pace of the statement loop itself.
void BM_StatementLoop(benchmark::State& state) {
    Bench b(state);
    uint64_t before = b.program.config.run.statements_run;
    for (auto _ : state) {
        b.guard();
        config::run_section(b.program, config::Section::kP, 'P', config::RunKind::kPrinting);
    }
    report(state, b.program.config.run.statements_run - before);
}
BENCHMARK(BM_StatementLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
