// How many statements the shipped text-font configurations run for each glyph: the
// whole Unifont loaded and saved with unifont-hex.cfg, saved with bdf.cfg and that
// BDF loaded again with bdf.cfg, as the load and save screens'
// option 1 run them. The counters are statements per glyph of each of the four
// runs, what the configurations' own flow and statements decide, apart from how
// fast each statement runs. The installed unifont.hex is used when it is there, else
// a synthetic file of the same shape; QUILLON_UNIFONT_BDF names a BDF to load instead
// of the one the program saves (the one hex2bdf makes, say).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "charstore/character_table.h"
#include "loadsave/load_flow.h"
#include "loadsave/save_flow.h"
#include "platform/machine.h"
#include "state/program.h"
#include "support/unifont_sample.h"

namespace {

// The statements one load or save runs, per glyph of the font; -1 when it failed.
struct Counted {
    double per_glyph = -1;
};

Counted counted_load(Program& program, const std::string& cfg, const std::string& input) {
    if (!bench::install_configuration(program, bench::configuration_path(cfg.c_str(), "")))
        return {};
    const uint64_t before = program.config.run.statements_run;
    if (!loadsave::load_font(program, '1', input)) return {};
    const uint64_t run = program.config.run.statements_run - before;
    return {static_cast<double>(run) / static_cast<double>(program.chars.table.count)};
}

Counted counted_save(Program& program, const std::string& cfg, const std::string& output) {
    if (!bench::install_configuration(program, bench::configuration_path(cfg.c_str(), "")))
        return {};
    program.settings.fo = output;
    const uint64_t before = program.config.run.statements_run;
    if (!loadsave::save_font(program, '1')) return {};
    const uint64_t run = program.config.run.statements_run - before;
    return {static_cast<double>(run) / static_cast<double>(program.chars.table.count)};
}

void BM_ShippedConfigStatementsPerGlyph(benchmark::State& state) {
    const std::string hex = bench::temp_path("unifont.hex"), bdf = bench::temp_path("unifont.bdf"),
                      back = bench::temp_path("back.hex");
    const std::string font = testsupport::unifont_hex();
    std::ofstream(hex, std::ios::binary).write(font.data(), std::streamsize(font.size()));
    const char* given_bdf = std::getenv("QUILLON_UNIFONT_BDF");
    const bool own_bdf = given_bdf == nullptr || *given_bdf == '\0';
    Counted hex_load, bdf_save, bdf_load, hex_save;
    for (auto _ : state) {
        platform::Machine pc;
        Program program{pc};
        bench::start_fresh(program);
        hex_load = counted_load(program, "unifont-hex.cfg", hex);
        hex_save = counted_save(program, "unifont-hex.cfg", back);
        bdf_save = counted_save(program, "bdf.cfg", bdf);
        bdf_load = counted_load(program, "bdf.cfg", own_bdf ? bdf : std::string(given_bdf));
    }
    if (hex_load.per_glyph < 0 || bdf_save.per_glyph < 0 || bdf_load.per_glyph < 0 ||
        hex_save.per_glyph < 0)
        state.SkipWithError("a load or save failed");
    state.counters["hex_load"] = hex_load.per_glyph;
    state.counters["bdf_save"] = bdf_save.per_glyph;
    state.counters["bdf_load"] = bdf_load.per_glyph;
    state.counters["hex_save"] = hex_save.per_glyph;
    std::remove(hex.c_str());
    std::remove(bdf.c_str());
    std::remove(back.c_str());
}
BENCHMARK(BM_ShippedConfigStatementsPerGlyph)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
