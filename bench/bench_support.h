#pragma once
// What the benchmarks share: scratch file names, the shipped configurations beside
// the sources, and a program with a configuration in force.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "charstore/character_table.h"
#include "config/compaction.h"
#include "config/config_file.h"
#include "config/prepare.h"
#include "config/variables.h"
#include "state/program.h"

namespace bench {

// A scratch file of this benchmark process in TMPDIR (or /tmp).
inline std::string temp_path(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/quillon-bench-" +
           std::to_string(::getpid()) + "-" + name;
}

// configs/ beside the sources; the compiler may have been given the source as a path
// relative to the build directory, where the benchmark lives.
inline std::filesystem::path configs_directory() {
    std::filesystem::path source =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "configs";
    if (source.is_relative())
        source = std::filesystem::read_symlink("/proc/self/exe").parent_path() / source;
    return source;
}

// The shipped configuration, or the file the environment variable names instead (to
// compare another version of it).
inline std::string configuration_path(const char* name, const char* override_variable) {
    const char* chosen = std::getenv(override_variable);
    if (chosen != nullptr && *chosen != '\0') return chosen;
    return (configs_directory() / name).string();
}

inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program as it starts: character 0 blank, the variables mirrored.
inline void start_fresh(Program& program) {
    charstore::start_up_characters(program);
    config::clear_variables(program);
    config::parameters_to_variables(program);
}

// The text, already compact, in force and prepared.
inline void install_text(Program& program, std::string_view text) {
    platform::HeapBlock block = program.pc.heap.allocate(text.size());
    std::memcpy(block.data(), text.data(), text.size());
    config::install_configuration_text(program.config, std::move(block),
                                       static_cast<uint16_t>(text.size()));
    config::prepare_configuration(program);
}

// The configuration file compacted, in force and prepared; false when it cannot be read.
inline bool install_configuration(Program& program, const std::string& path) {
    std::string text = read_text(path);
    if (text.empty()) return false;
    const uint32_t length =
        config::compact_in_place(reinterpret_cast<uint8_t*>(text.data()), uint32_t(text.size()));
    install_text(program, std::string_view(text.data(), length));
    return true;
}

}  // namespace bench
