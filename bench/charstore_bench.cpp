// Speed of the character store's conversions and of the codes screen's copy and merge,
// on the sizes where the dot-by-dot addressing matters most.
#include <benchmark/benchmark.h>

#include "charstore/character_commands.h"
#include "charstore/character_table.h"
#include "charstore/code_table.h"
#include "charstore/conversions.h"
#include "charstore/dot_layout.h"
#include "platform/machine.h"
#include "state/program.h"

namespace {

using charstore::ConversionKind;

// A current character of cw x ch dots in DF 1, about a third of its dots set.
void make_filled(Program& program, uint16_t cw, uint16_t ch) {
    charstore::Format& t = program.chars.target;
    t.cw = cw, t.ch = ch, t.df = 1, t.pw = 8, t.yd = 1, t.lo = 0, t.to = 0;
    charstore::prepare(program, ConversionKind::kPreset);
    charstore::create_blank_character(program);
    uint32_t state = 1;
    for (uint32_t i = 0; i < program.chars.ws.dl; ++i) {
        state = state * 1103515245u + 12345u;
        program.chars.ws.bitmap[i] = static_cast<uint8_t>(state >> 16) & 0x49;
    }
}

// 2048 x 255 dots fill 65280 bytes in DF 1 but 32 bytes a column in DF 2 (65536), so
// neither DF 2 nor a quarter turn of it passes the format check. 2040 x 255 is the
// largest such character whose DF 2 form (DL 65280) and rotated form both fit.
constexpr uint16_t kWide = 2040, kHigh = 255;

// DF 1 -> 2, then back, so every iteration converts the same picture; the figure is
// per conversion.
void BM_SetDataFormat(benchmark::State& state) {
    platform::Machine pc;
    Program program(pc);
    make_filled(program, kWide, kHigh);
    uint8_t df = 2;
    for (auto _ : state) {
        program.chars.target.df = df;
        if (!charstore::prepare(program, ConversionKind::kSetDataFormat))
            state.SkipWithError("refused");
        charstore::convert(program, ConversionKind::kSetDataFormat);
        df = df == 2 ? 1 : 2;
    }
    benchmark::DoNotOptimize(program.chars.ws.bitmap[0]);
}
BENCHMARK(BM_SetDataFormat)->Unit(benchmark::kMillisecond);

void BM_Rotate(benchmark::State& state) {
    platform::Machine pc;
    Program program(pc);
    make_filled(program, kWide, kHigh);
    for (auto _ : state) {
        if (!charstore::prepare(program, ConversionKind::kRotate)) state.SkipWithError("refused");
        charstore::convert(program, ConversionKind::kRotate);
    }
    benchmark::DoNotOptimize(program.chars.ws.bitmap[0]);
}
BENCHMARK(BM_Rotate)->Unit(benchmark::kMillisecond);

// The 2048 x 255 character itself: DF 1 -> 3 with 8 wires in 32 bands would need 65536
// bytes as well, so it is re-laid as DF 1 with new print wires (every dot copied).
void BM_SetPrintWires2048x255(benchmark::State& state) {
    platform::Machine pc;
    Program program(pc);
    make_filled(program, 2048, 255);
    uint8_t pw = 9;
    for (auto _ : state) {
        program.chars.target.pw = pw;
        if (!charstore::prepare(program, ConversionKind::kSetPrintWires))
            state.SkipWithError("refused");
        charstore::convert(program, ConversionKind::kSetPrintWires);
        pw = pw == 9 ? 8 : 9;
    }
    benchmark::DoNotOptimize(program.chars.ws.bitmap[0]);
}
BENCHMARK(BM_SetPrintWires2048x255)->Unit(benchmark::kMillisecond);

// The codes screen's copy: a blank of the same format at a new code and the bytes.
void BM_Copy38400(benchmark::State& state) {
    platform::Machine pc;
    Program program(pc);
    make_filled(program, 512, 600);
    for (auto _ : state) {
        const uint8_t to = static_cast<uint8_t>(program.chars.ws.cc ^ 1);
        if (!charstore::copy_current_to(program, to)) state.SkipWithError("refused");
    }
    benchmark::DoNotOptimize(program.chars.ws.bitmap[0]);
}
BENCHMARK(BM_Copy38400)->Unit(benchmark::kMillisecond);

// The merge: every byte ORed with the other character's.
void BM_Merge38400(benchmark::State& state) {
    platform::Machine pc;
    Program program(pc);
    make_filled(program, 512, 600);
    charstore::copy_current_to(program, 1);
    for (auto _ : state) {
        if (!charstore::merge_into_current(program.chars, 0)) state.SkipWithError("refused");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Merge38400)->Unit(benchmark::kMillisecond);

// The walk to the next character in a font of a few characters far apart: code 41h
// and one character in each of planes 1, 2 and 16, so that every step passes over
// thousands of empty banks. The figure is per step.
void BM_WalkOverEmptyPlanes(benchmark::State& state) {
    platform::Heap heap;
    charstore::CharacterTable table;
    for (charstore::Code code : {0x41u, 0x1F600u, 0x2000Bu, 0x10FFFDu})
        charstore::install_record(table, code, heap.allocate(charstore::kHeaderSize + 1));
    charstore::Code at = 0x41;
    for (auto _ : state) {
        at = static_cast<charstore::Code>(
            charstore::next_code_with_character(table, at, charstore::Direction::kForward));
    }
    benchmark::DoNotOptimize(at);
    charstore::clear_table(table);
}
BENCHMARK(BM_WalkOverEmptyPlanes);

}  // namespace

BENCHMARK_MAIN();
