// Arbitrary configuration text through compaction and preparation (and the runs of
// every section). Nothing may crash, hang, leak or touch memory outside its buffers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "charstore/character_table.h"
#include "config/compaction.h"
#include "config/config_file.h"
#include "config/config_state.h"
#include "config/prepare.h"
#include "config/variables.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace {

constexpr size_t kHeapBudget = 16u * 1024u * 1024u;
constexpr int64_t kStatementBudget = 20000;

// The text as read_configuration_file makes it, without the file: a text beginning
// with "*" is taken as compact (a final "." appended when missing), any other is
// compacted in place.
bool install_text(Program& program, const uint8_t* data, size_t size) {
    size = std::min<size_t>(size, config::kMaxTextLength - 1);
    platform::HeapBlock block = program.pc.heap.allocate(size + 1);
    if (!block) return false;
    if (size > 0) std::memcpy(block.data(), data, size);
    uint32_t length = 0;
    if (size > 0 && data[0] == '*') {
        length = static_cast<uint32_t>(size);
        if (data[size - 1] != '.') block.data()[length++] = '.';
    } else {
        length = config::compact_in_place(block.data(), static_cast<uint32_t>(size));
    }
    config::install_configuration_text(program.config, std::move(block),
                                       static_cast<uint16_t>(length));
    return true;
}

// Compaction and preparation; the opening statements run here.
void compact_and_prepare(Program& program, const uint8_t* data, size_t size) {
    if (!install_text(program, data, size)) return;
    config::prepare_configuration(program);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Machine pc;
    pc.heap.set_budget(kHeapBudget);
    Program program(pc);
    charstore::start_up_characters(program);
    config::clear_variables(program);
    config::parameters_to_variables(program);
    program.config.run.statement_budget = kStatementBudget;
    try {
        // With no front end a statement that waits for a key ends the session.
        compact_and_prepare(program, data, size);
    } catch (const platform::SessionEnd&) {
    }
    return 0;
}
