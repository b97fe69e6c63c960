// Speed of the data statements that read and write text: a font of 256 characters of
// 16 x 16 dots kept as lines of hexadecimal digits (.hex-like: "0041:" and 64
// digits), read with H and GL, and written back with H, GH and D. Each reports bytes
// of the file per second; the time per iteration is the time of one run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "bench_support.h"
#include "charstore/character_table.h"
#include "config/run.h"
#include "platform/machine.h"
#include "state/program.h"
#include "streams/channels.h"

namespace {

constexpr const char* kConfiguration =
    "N,\"Text data\";E;"
    "KI;A:CW=16;A:CH=16;A:DF=1;A:NC=256;L1;H4:CC;G:0,0;GL;A:NC=NC-1;J1,NC,GT,0;ET;"
    "KO;A:CC=0;L2;C;H4:CC;U:58;GH;U:32;D:CC,5;U:10;A:CC=CC+1;J2,CC,LT,256;ET;.";

constexpr int kCharacters = 256;

std::string font_lines() {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string font;
    for (int code = 0; code < kCharacters; ++code) {
        for (int shift = 12; shift >= 0; shift -= 4) font.push_back(kDigits[(code >> shift) & 15]);
        font.push_back(':');
        for (int i = 0; i < 64; ++i) font.push_back(kDigits[(code * 7 + i) & 15]);
        font.push_back('\n');
    }
    return font;
}

struct Bench {
    platform::Machine pc;
    Program program{pc};
    std::string input_path = bench::temp_path("text-input.hex");
    std::string output_path = bench::temp_path("text-output.hex");
    std::string font = font_lines();

    Bench() {
        bench::start_fresh(program);
        bench::install_text(program, kConfiguration);
        std::ofstream(input_path, std::ios::binary)
            .write(font.data(), std::streamsize(font.size()));
    }
    ~Bench() {
        streams::close_input(program);
        streams::close_output(program);
        std::remove(input_path.c_str());
        std::remove(output_path.c_str());
    }

    bool run(config::Section section, config::RunKind kind) {
        program.config.run.statement_budget = 1000000;  // a run gone wrong ends here
        return config::run_section(program, section, 'T', kind) == config::RunEnd::kEndStatement;
    }
    bool read_font() {
        streams::seek_input(program, 0);
        return run(config::Section::kI, config::RunKind::kReading);
    }
};

void report(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_HexLinesRead(benchmark::State& state) {
    Bench b;
    streams::open_input(b.program, b.input_path);
    for (auto _ : state) {
        if (!b.read_font()) state.SkipWithError("the reading run did not reach ET");
    }
    report(state, b.font.size());
    if (!charstore::has_character(b.program.chars, 255)) state.SkipWithError("no character 255");
}
BENCHMARK(BM_HexLinesRead)->Unit(benchmark::kMicrosecond);

void BM_HexLinesWritten(benchmark::State& state) {
    Bench b;
    streams::open_input(b.program, b.input_path);
    b.read_font();
    streams::close_input(b.program);
    streams::create_output(b.program, b.output_path);
    for (auto _ : state) {
        streams::seek_output(b.program, 0);
        if (!b.run(config::Section::kO, config::RunKind::kWriting))
            state.SkipWithError("the writing run did not reach ET");
    }
    const int32_t written = streams::output_position(b.program);
    report(state, static_cast<size_t>(written));
    streams::close_output(b.program);
    // Each line as read, then a blank and the code in a field of 5.
    if (written != static_cast<int32_t>(b.font.size()) + kCharacters * 6)
        state.SkipWithError("the written lines differ in size from those read");
}
BENCHMARK(BM_HexLinesWritten)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
