// Speed of the undo history: the copy a step takes before a change (of one large
// character, and of a whole console font as a load takes it), and an undo with its
// redo, which only exchange blocks.
#include <benchmark/benchmark.h>

#include "charstore/character_table.h"
#include "charstore/conversions.h"
#include "charstore/dot_layout.h"
#include "history/undo_history.h"
#include "platform/machine.h"
#include "state/program.h"

namespace {

using charstore::ConversionKind;

void make_character(Program& program, uint8_t code, uint16_t cw, uint16_t ch) {
    charstore::Format& t = program.chars.target;
    t.cw = cw, t.ch = ch, t.df = 1, t.pw = 8, t.yd = 1, t.lo = 0, t.to = 0;
    charstore::prepare(program, ConversionKind::kPreset);
    program.chars.ws.cc = code;
    charstore::create_blank_character(program);
}

// One dot changed in a 512 x 600 character (DL 38400): copy, compare, keep.
void BM_StepOfALargeCharacter(benchmark::State& state) {
    platform::Machine pc;
    Program program(pc);
    make_character(program, 0, 512, 600);
    uint16_t x = 0;
    for (auto _ : state) {
        history::begin_step_for_current(program);
        charstore::write_dot(program.chars, x, 0, charstore::read_dot(program.chars, x, 0) ^ 1);
        benchmark::DoNotOptimize(history::end_step(program));
        x = static_cast<uint16_t>((x + 1) % 512);
    }
}
BENCHMARK(BM_StepOfALargeCharacter);

// The copy of a whole 8 x 16 font that a load takes, ended unchanged.
void BM_StepOfAWholeConsoleFont(benchmark::State& state) {
    platform::Machine pc;
    Program program(pc);
    for (int code = 0; code < 256; ++code)
        make_character(program, static_cast<uint8_t>(code), 8, 16);
    for (auto _ : state) {
        history::begin_step_for_font(program);
        benchmark::DoNotOptimize(history::end_step(program));
    }
}
BENCHMARK(BM_StepOfAWholeConsoleFont);

// Undo and redo of a step over the whole font: blocks change hands, nothing is copied.
void BM_UndoAndRedoOfAWholeFontStep(benchmark::State& state) {
    platform::Machine pc;
    Program program(pc);
    for (int code = 0; code < 256; ++code)
        make_character(program, static_cast<uint8_t>(code), 8, 16);
    history::begin_step_for_font(program);
    charstore::write_dot(program.chars, 1, 1, 1);
    history::end_step(program);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history::undo(program));
        benchmark::DoNotOptimize(history::redo(program));
    }
}
BENCHMARK(BM_UndoAndRedoOfAWholeFontStep);

}  // namespace

BENCHMARK_MAIN();
