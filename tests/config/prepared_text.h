#pragma once
// Helpers for the configuration language's tests: a Program on a bare machine with
// the start-up character 0 and the variables mirrored, and a compact text put in
// force directly (no file).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "charstore/character_table.h"
#include "config/compaction.h"
#include "config/config_file.h"
#include "config/state/config_state.h"
#include "config/variables.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "state/program.h"
#include "support/harness.h"
#include "toolkit/console_io.h"

namespace config_test {

// The shipped configuration `name` (configs/ of the sources) compacted as a load does.
inline std::string compact_shipped(const std::string& name) {
    std::ifstream in(std::string(QUILLON_SOURCE_DIR) + "/configs/" + name, std::ios::binary);
    std::vector<uint8_t> text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    text.push_back('\n');
    const uint32_t length = config::compact_in_place(text.data(), uint32_t(text.size()));
    return std::string(text.begin(), text.begin() + length);
}

struct Model {
    platform::Machine pc;
    Program program{pc};

    Model() {
        charstore::start_up_characters(program);
        config::clear_variables(program);
        config::parameters_to_variables(program);
    }

    // Puts the compact text in force as a loaded configuration (a final "." is
    // appended when missing); the current position is 0.
    void use_text(std::string_view compact) {
        std::string bytes(compact);
        if (bytes.empty() || bytes.back() != '.') bytes += '.';
        platform::HeapBlock block = pc.heap.allocate(bytes.size());
        ASSERT_TRUE(block);
        std::copy(bytes.begin(), bytes.end(), block.data());
        config::install_configuration_text(program.config, std::move(block),
                                           static_cast<uint16_t>(bytes.size()));
    }

    // The text in force, as bytes.
    std::string text() const {
        const config::ConfigState& c = program.config;
        return std::string(reinterpret_cast<const char*>(config::text(c)), c.length);
    }

    // Keys for the prompts and pauses to come (no front end: running out ends the
    // session with platform::SessionEnd).
    void type(std::string_view keys) {
        for (char k : keys) platform::push_key(pc.keyboard, static_cast<uint8_t>(k));
    }

    // The heap-exhaustion message, as the shell installs it.
    void install_heap_message() {
        pc.heap.set_failure_handler(
            [this] { toolkit::write_line(program, " Value too large or not enough memory."); });
    }

    std::string screen() const {
        std::string all;
        for (int row = 1; row <= 25; ++row) all += testsupport::console_row(pc.console, row) + "\n";
        return all;
    }

    int32_t value(std::string_view name) {
        config::VariableKind kind = config::look_up_variable(
            program, config::pack_name(uint8_t(name[0]), uint8_t(name[1])));
        EXPECT_EQ(kind, config::VariableKind::kNumeric) << name;
        return program.config.numeric[program.config.last_slot_found].value;
    }
};

}  // namespace config_test
