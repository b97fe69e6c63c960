#include "config/codec_statement.h"

#include <string>

#include "codecs/sfnt_writer.h"
#include "codecs/store_adapter.h"
#include "config/statements.h"
#include "config/variables.h"
#include "state/program.h"
#include "streams/channels.h"
#include "toolkit/reports.h"

namespace config {

namespace {

// The codec's name: the letters and digits after the ":".
std::string codec_name(ConfigState& config) {
    std::string name;
    if (!move_past_colon(config)) return name;
    for (;;) {
        const uint8_t c = char_at(config, config.position);
        const bool part = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!part || name.size() >= 8) return name;
        name.push_back(char(c));
        step_in_statement(config, 1);
    }
}

codecs::AdvanceRule advance_rule(Program& program) {
    const uint16_t ad = pack_name('A', 'D');
    if (look_up_variable(program, ad) != VariableKind::kNumeric)
        return codecs::AdvanceRule::kCellWidth;
    const int32_t value = program.config.numeric[program.config.last_slot_found].value;
    return value == 1 ? codecs::AdvanceRule::kBoxRight : codecs::AdvanceRule::kCellWidth;
}

// The output channel takes at most 65535 bytes a call.
void write_all(Program& program, const std::vector<uint8_t>& bytes) {
    constexpr size_t kChunk = 32768;
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
        const size_t n = std::min(kChunk, bytes.size() - at);
        streams::write_output(program, bytes.data() + at, static_cast<uint16_t>(n));
    }
}

void refuse(Program& program, const std::string& line) {
    toolkit::report_and_pause(program, " " + line);
    program.config.run.stop = true;
}

void write_otb(Program& program) {
    const codecs::StoreExport exported = codecs::font_from_store(
        program.chars, program.settings, advance_rule(program), program.settings.fo);
    const codecs::SfntResult result = codecs::write_otb(exported.font);
    if (!result.ok()) return refuse(program, result.refusal);
    write_all(program, result.bytes);
}

}  // namespace

void codec_statement(Program& program, RunKind kind) {
    const std::string name = codec_name(program.config);
    if (kind == RunKind::kWriting && name == "OTB") write_otb(program);
}

}  // namespace config
