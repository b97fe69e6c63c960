// The design screen's drawing on the VGA framebuffer: one put image of a dot image
// (12 x 12, the largest), and the full redraw of a 200 x 200 character at its
// smallest dots: a clear and 164 x 153 put images of 3 x 3.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/graphics.h"

namespace {

platform::Image dot_image(int side) {
    platform::Image image{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side, 0)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if ((x - side / 2) * (x - side / 2) + (y - side / 2) * (y - side / 2) <=
                side * side / 4)
                image.pixels[static_cast<size_t>(y) * side + x] = 5;
    return image;
}

platform::Graphics vga_grid_viewport() {
    platform::Graphics g;
    platform::open_graphics(g, platform::adaptor::kVga, 2);
    platform::set_viewport(g, 0, 0, 495, 462, true);  // the drawing area of VGA
    return g;
}

void BM_PutImage12x12(benchmark::State& state) {
    platform::Graphics g = vga_grid_viewport();
    const platform::Image image = dot_image(12);
    const auto mode = static_cast<platform::PutMode>(state.range(0));
    int i = 0;
    for (auto _ : state) {
        platform::put_image(g, 151 + 12 * (i % 16), 135 + 12 * ((i / 16) % 16), image, mode);
        ++i;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PutImage12x12)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode");

void BM_ClearAnd25000PutImages(benchmark::State& state) {
    platform::Graphics g = vga_grid_viewport();
    const platform::Image image = dot_image(3);
    for (auto _ : state) {
        platform::clear_viewport(g);
        for (int r = 0; r < 153; ++r)
            for (int c = 0; c < 164; ++c)
                platform::put_image(g, 1 + 3 * c, 1 + 3 * r, image, platform::PutMode::kOr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 164 * 153);
}
BENCHMARK(BM_ClearAnd25000PutImages)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
