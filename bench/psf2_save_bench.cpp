// Speed of saving with the shipped psf2.cfg a font whose glyphs are mostly blank:
// one character of 2040 x 255 dots, so that 255 of the 256 glyphs of 65025 bytes
// are written as runs of 0 bytes. The time per iteration is one save of 16.6 MB.
// QUILLON_PSF2_CFG names another configuration file to compare with.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "charstore/character_table.h"
#include "config/compaction.h"
#include "config/config_file.h"
#include "config/prepare.h"
#include "config/run.h"
#include "config/variables.h"
#include "platform/machine.h"
#include "state/program.h"
#include "streams/channels.h"

namespace {

constexpr uint32_t kWidth = 2040, kHeight = 255;

std::string temp_path(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quillon-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

// configs/psf2.cfg beside this source file; the compiler may have been given the
// source as a path relative to the build directory, where the benchmark lives.
std::string configuration_path() {
    if (const char* chosen = std::getenv("QUILLON_PSF2_CFG"); chosen != nullptr && *chosen != '\0')
        return chosen;
    std::filesystem::path source =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "configs/psf2.cfg";
    if (source.is_relative())
        source = std::filesystem::read_symlink("/proc/self/exe").parent_path() / source;
    return source.string();
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put_long_le(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

std::string one_glyph_font() {
    const uint32_t charsize = (kWidth + 7) / 8 * kHeight;
    std::string font = "\x72\xB5\x4A\x86";
    for (uint32_t v : {0u, 32u, 0u, 1u, charsize, kHeight, kWidth}) put_long_le(font, v);
    for (uint32_t i = 0; i < charsize; ++i) font.push_back(static_cast<char>(i * 7));
    return font;
}

void BM_Psf2SaveOfBlankGlyphs(benchmark::State& state) {
    platform::Machine pc;
    Program program{pc};
    charstore::start_up_characters(program);
    config::clear_variables(program);
    config::parameters_to_variables(program);
    std::string text = read_text(configuration_path());
    if (text.empty()) {
        state.SkipWithError("psf2.cfg not found");
        return;
    }
    const uint32_t length =
        config::compact_in_place(reinterpret_cast<uint8_t*>(text.data()), uint32_t(text.size()));
    platform::HeapBlock block = pc.heap.allocate(length);
    std::memcpy(block.data(), text.data(), length);
    config::install_configuration_text(program.config, std::move(block),
                                       static_cast<uint16_t>(length));
    config::prepare_configuration(program);

    const std::string input = temp_path("in.psf"), output = temp_path("out.psf");
    const std::string font = one_glyph_font();
    std::ofstream(input, std::ios::binary).write(font.data(), std::streamsize(font.size()));
    streams::open_input(program, input);
    config::run_section(program, config::Section::kI, 'T', config::RunKind::kReading);
    streams::close_input(program);
    streams::create_output(program, output);
    for (auto _ : state) {
        streams::seek_output(program, 0);
        if (config::run_section(program, config::Section::kO, 'T', config::RunKind::kWriting) !=
            config::RunEnd::kEndStatement)
            state.SkipWithError("the save did not reach ET");
    }
    streams::close_output(program);
    const auto saved = std::filesystem::file_size(output);
    if (saved != 32 + 256u * ((kWidth + 7) / 8 * kHeight))
        state.SkipWithError("the saved font has the wrong size");
    state.SetBytesProcessed(static_cast<int64_t>(saved) * state.iterations());
    std::remove(input.c_str());
    std::remove(output.c_str());
}
BENCHMARK(BM_Psf2SaveOfBlankGlyphs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
