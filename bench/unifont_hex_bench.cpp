// Speed and memory of a whole Unifont through the shipped unifont-hex.cfg: loading
// the 57,086 glyphs of unifont.hex (codes 0000 to FFFF but the surrogates and the
// private use area, 8 and 16 dots wide) and saving them again, each as the load and
// save screens' option 1 runs it. The installed /usr/share/unifont/unifont.hex is
// used when the unifont package is there, else a synthetic file of the same shape.
// Counters: glyphs, the heap the font takes, and the process's peak resident size.
// QUILLON_UNIFONT_CFG names another configuration file to compare with.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "charstore/character_table.h"
#include "config/compaction.h"
#include "config/config_file.h"
#include "config/prepare.h"
#include "config/run.h"
#include "config/variables.h"
#include "platform/machine.h"
#include "state/program.h"
#include "loadsave/load_flow.h"
#include "loadsave/save_flow.h"

namespace {

std::string temp_path(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quillon-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

std::string configuration_path() {
    if (const char* chosen = std::getenv("QUILLON_UNIFONT_CFG");
        chosen != nullptr && *chosen != '\0')
        return chosen;
    std::filesystem::path source =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "configs/unifont-hex.cfg";
    if (source.is_relative())
        source = std::filesystem::read_symlink("/proc/self/exe").parent_path() / source;
    return source.string();
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string unifont_hex() {
    std::string installed = read_text("/usr/share/unifont/unifont.hex");
    if (!installed.empty()) return installed;
    std::mt19937 random(15);
    const char* digits = "0123456789ABCDEF";
    std::string text;
    for (uint32_t code = 2; code <= 0xFFFF; ++code) {
        if (code >= 0xD800 && code < 0xF900) continue;
        char head[8];
        std::snprintf(head, sizeof head, "%04X:", code);
        text += head;
        const int count = code % 5 == 0 ? 64 : 32;
        for (int i = 0; i < count; ++i) text += digits[random() % 16];
        text += '\n';
    }
    return text;
}

// A program with the configuration in force and prepared.
bool install_configuration(Program& program) {
    std::string text = read_text(configuration_path());
    if (text.empty()) return false;
    const uint32_t length =
        config::compact_in_place(reinterpret_cast<uint8_t*>(text.data()), uint32_t(text.size()));
    platform::HeapBlock block = program.pc.heap.allocate(length);
    std::memcpy(block.data(), text.data(), length);
    config::install_configuration_text(program.config, std::move(block),
                                       static_cast<uint16_t>(length));
    config::prepare_configuration(program);
    return true;
}

double peak_resident_mb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_UnifontHexLoadAndSave(benchmark::State& state) {
    const std::string input = temp_path("unifont.hex"), output = temp_path("out.hex");
    const std::string font = unifont_hex();
    std::ofstream(input, std::ios::binary).write(font.data(), std::streamsize(font.size()));
    uint32_t glyphs = 0;
    size_t heap = 0;
    for (auto _ : state) {
        platform::Machine pc;
        Program program{pc};
        charstore::start_up_characters(program);
        config::clear_variables(program);
        config::parameters_to_variables(program);
        if (!install_configuration(program)) {
            state.SkipWithError("unifont-hex.cfg not found");
            break;
        }
        loadsave::load_font(program, '1', input);  // drops the placeholder character 0
        glyphs = program.chars.table.count;
        heap = pc.heap.used();
        program.settings.fo = output;
        loadsave::save_font(program, '1');
    }
    if (read_text(output) != font)
        state.SkipWithError("the saved file differs from the loaded one");
    state.counters["glyphs"] = glyphs;
    state.counters["heap_MB"] = static_cast<double>(heap) / (1024.0 * 1024.0);
    state.counters["peak_RSS_MB"] = peak_resident_mb();
    state.SetBytesProcessed(static_cast<int64_t>(font.size()) * 2 * state.iterations());
    std::remove(input.c_str());
    std::remove(output.c_str());
}
BENCHMARK(BM_UnifontHexLoadAndSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
