// Speed of the built-in codecs on a font of unifont's size (57,000 glyphs of 16 x 16
// dots, a third of the dots set): the OpenType bitmap, pixel TrueType and PCF
// writers, and the PCF reader on what the writer wrote. The figure is per font.
#include <benchmark/benchmark.h>

#include "codecs/pcf_reader.h"
#include "codecs/pcf_writer.h"
#include "codecs/sfnt_writer.h"

namespace {

constexpr uint32_t kGlyphs = 57000;

const codecs::BitmapFont& big_font() {
    static const codecs::BitmapFont font = [] {
        codecs::BitmapFont f;
        f.pixel_size = 16, f.ascent = 14, f.descent = 2, f.cell_width = 16;
        f.properties.push_back({"CHARSET_REGISTRY", "ISO10646", 0, true});
        uint32_t state = 1;
        for (uint32_t code = 0; code < kGlyphs; ++code) {
            codecs::BitmapGlyph g;
            g.code = code, g.unicode = {code}, g.width = 16, g.height = 16, g.advance = 16;
            g.y_offset = -2;
            g.rows.resize(32);
            for (uint8_t& b : g.rows) {
                state = state * 1103515245u + 12345u;
                b = static_cast<uint8_t>(state >> 16) & 0x49;
            }
            f.glyphs.push_back(std::move(g));
        }
        return f;
    }();
    return font;
}

void BM_WriteOtb(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(codecs::write_otb(big_font()).bytes.size());
}
BENCHMARK(BM_WriteOtb)->Unit(benchmark::kMillisecond);

void BM_WritePixelTrueType(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(codecs::write_pixel_truetype(big_font()).bytes.size());
}
BENCHMARK(BM_WritePixelTrueType)->Unit(benchmark::kMillisecond);

void BM_WritePcf(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(codecs::write_pcf(big_font()).bytes.size());
}
BENCHMARK(BM_WritePcf)->Unit(benchmark::kMillisecond);

void BM_ReadPcf(benchmark::State& state) {
    const std::vector<uint8_t> pcf = codecs::write_pcf(big_font()).bytes;
    for (auto _ : state) benchmark::DoNotOptimize(codecs::read_pcf(pcf).font.glyphs.size());
}
BENCHMARK(BM_ReadPcf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
