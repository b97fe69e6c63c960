#include "config/font_statements.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "charstore/character_table.h"
#include "charstore/code_table.h"
#include "charstore/conversions.h"
#include "charstore/glyph_view.h"
#include "charstore/unicode_map.h"
#include "config/expression.h"
#include "config/statements.h"
#include "config/variables.h"
#include "state/program.h"

namespace config {

namespace {

void skip_comma(ConfigState& config) {
    if (char_at(config, config.position) == ',') advance(config, 1);
}

int32_t next_argument(Program& program) {
    skip_comma(program.config);
    return evaluate_expression(program);
}

// Calls `visit` for every code of the table that has a character, lowest first.
void for_each_character(
    const charstore::CharacterTable& table,
    const std::function<void(uint16_t, const charstore::CharacterEntry&)>& visit) {
    for (uint32_t bank = 0; bank < table.banks.size(); ++bank) {
        const charstore::CharacterBank* characters = table.banks[bank].get();
        if (characters == nullptr || characters->count == 0) continue;
        for (uint32_t n = 0; n < 256; ++n)
            if (characters->entries[n].record)
                visit(static_cast<uint16_t>(bank << 8 | n), characters->entries[n]);
    }
}

int32_t count_characters(
    const charstore::CharacterTable& table,
    const std::function<bool(uint16_t, const charstore::CharacterEntry&)>& counts) {
    int32_t count = 0;
    for_each_character(table, [&](uint16_t code, const charstore::CharacterEntry& entry) {
        if (counts(code, entry)) ++count;
    });
    return count;
}

bool holds_sequence(const charstore::CharacterEntry& entry) {
    for (uint32_t value : charstore::unicode_entries(entry))
        if (value & charstore::kSequenceStart) return true;
    return false;
}

// A set dot whose cell position (LO + x, BL - TO + y) lies outside cw x ch.
bool has_dot_outside(const charstore::CharStore& store, uint16_t code, int32_t bl, int32_t cw,
                     int32_t ch) {
    const charstore::GlyphView glyph = charstore::glyph_view(store, code);
    const int32_t top = bl - glyph.to;
    for (uint16_t y = 0; y < glyph.ch; ++y) {
        const int32_t row = top + y;
        const bool row_inside = row >= 0 && row < ch;
        for (uint16_t x = 0; x < glyph.cw; ++x) {
            const int32_t column = glyph.lo + x;
            if (row_inside && column >= 0 && column < cw) continue;
            if (charstore::glyph_dot(glyph, x, y)) return true;
        }
    }
    return false;
}

// The wanted format of FT and FP; pw and yd 0 when not given, cell 0 x 0 when the
// characters keep their size and offsets.
struct WantedFormat {
    uint8_t df = 1, pw = 0, yd = 0;
    uint16_t cell_width = 0, cell_height = 0;
    int16_t baseline = 0;
    bool in_cell() const { return cell_width != 0; }
    bool matches(const charstore::RecordHeader& h) const {
        const bool format = h.df == df && (pw == 0 || h.pw == pw) && (yd == 0 || h.yd == yd);
        return format && (!in_cell() || (h.cw == cell_width && h.ch == cell_height && h.lo == 0 &&
                                         h.to == baseline));
    }
};

// One format change of the current character by the parameter screen's kinds.
bool change_format(Program& program, charstore::ConversionKind kind) {
    if (!charstore::prepare(program, kind)) return false;
    charstore::convert(program, kind);
    return true;
}

// The parameter page's fit to the font cell, for a cell of the wanted size: every
// dot moves to (LO + x, BL - TO + y); what falls outside is dropped.
bool fit_to_cell(Program& program, const WantedFormat& wanted) {
    shell::Settings& settings = program.settings;
    const uint16_t fw = settings.fw, fh = settings.fh;
    settings.fw = wanted.cell_width;
    settings.fh = wanted.cell_height;
    const bool fitted = change_format(program, charstore::ConversionKind::kNormalize);
    settings.fw = fw;
    settings.fh = fh;
    return fitted;
}

bool convert_current(Program& program, const WantedFormat& wanted) {
    charstore::CharStore& store = program.chars;
    using Kind = charstore::ConversionKind;
    if (wanted.pw != 0 && store.ws.pw != wanted.pw) {
        store.target.pw = wanted.pw;
        if (!change_format(program, Kind::kSetPrintWires)) return false;
    }
    if (wanted.yd != 0 && store.ws.yd != wanted.yd) {
        store.target.yd = wanted.yd;
        if (!change_format(program, Kind::kSetPasses)) return false;
    }
    if (store.ws.df != wanted.df) {
        store.target.df = wanted.df;
        if (!change_format(program, Kind::kSetDataFormat)) return false;
    }
    return !wanted.in_cell() || fit_to_cell(program, wanted);
}

// FT: each character not of the wanted format is converted to it; its record as it
// was is kept for the end of the run. Answers the characters the format check
// refused (they keep their format).
int32_t convert_characters(Program& program, const WantedFormat& wanted) {
    charstore::CharStore& store = program.chars;
    const uint16_t current = charstore::current_code(store.ws);
    std::vector<uint16_t> codes;
    for_each_character(store.table, [&](uint16_t code, const charstore::CharacterEntry& entry) {
        if (!wanted.matches(charstore::read_header(entry))) codes.push_back(code);
    });
    std::vector<bool>& kept = program.config.converted_codes;
    if (kept.empty()) kept.resize(0x10000);
    int32_t refused = 0;
    for (uint16_t code : codes) {
        charstore::select(program, code);
        if (kept[code]) {  // its record as it was before the run is kept already
            if (!convert_current(program, wanted)) ++refused;
            continue;
        }
        const charstore::CharacterEntry& entry = store.table[code];
        platform::HeapBlock original = program.pc.heap.allocate(entry.block_size);
        if (!original) {
            ++refused;
            continue;
        }
        std::memcpy(original.data(), entry.record.data(), entry.block_size);
        const uint16_t block_size = entry.block_size;
        // A character that was changed at all is put back, even when a later step
        // was refused.
        const bool converted = convert_current(program, wanted);
        if (store.table[code].block_size != block_size ||
            std::memcmp(store.table[code].record.data(), original.data(), block_size) != 0) {
            program.config.converted_originals.push_back({code, std::move(original), block_size});
            kept[code] = true;
        }
        if (!converted) ++refused;
    }
    charstore::select(program, current);
    return refused;
}

}  // namespace

void font_statement(Program& program, RunKind kind) {
    if (kind == RunKind::kOpening) return;
    ConfigState& config = program.config;
    const Modifiers m = statement_modifiers(config, config.position);
    if (!move_past_colon(config)) return;
    uint16_t target = 0;
    if (!take_target(config, target)) return;
    move_past_separator(config);
    const charstore::CharacterTable& table = program.chars.table;
    int32_t value = 0;
    switch (m.first) {
        case 'C': {
            const int32_t low = evaluate_expression(program);
            const int32_t high = next_argument(program);
            value = count_characters(table, [&](uint16_t code, const charstore::CharacterEntry&) {
                return code >= low && code <= high;
            });
            break;
        }
        case 'W':
        case 'H':
        case 'D': {
            const int32_t limit = evaluate_expression(program);
            value = count_characters(table, [&](uint16_t, const charstore::CharacterEntry& entry) {
                const charstore::RecordHeader header = charstore::read_header(entry);
                if (m.first == 'W') return header.cw > limit;
                if (m.first == 'H') return header.ch > limit;
                return header.df != limit;
            });
            break;
        }
        case 'X': {
            const int32_t cw = evaluate_expression(program);
            const int32_t ch = next_argument(program);
            const int32_t bl = program.settings.bl;
            value = count_characters(table, [&](uint16_t code, const charstore::CharacterEntry&) {
                return has_dot_outside(program.chars, code, bl, cw, ch);
            });
            break;
        }
        case 'S':
            value = count_characters(table, [](uint16_t, const charstore::CharacterEntry& entry) {
                return holds_sequence(entry);
            });
            break;
        case 'M':
            value = count_characters(table, [](uint16_t code, const charstore::CharacterEntry& e) {
                const std::vector<uint32_t> map = charstore::unicode_entries(e);
                return !map.empty() && !(map.size() == 1 && map[0] == code);
            });
            break;
        case 'E':
            for_each_character(table, [&](uint16_t, const charstore::CharacterEntry& entry) {
                const charstore::RecordHeader header = charstore::read_header(entry);
                value = std::max(value, int32_t{header.lo} + header.cw);
            });
            break;
        case 'P': {
            const int32_t cw = evaluate_expression(program);
            const int32_t ch = next_argument(program);
            if ((kind != RunKind::kWriting && kind != RunKind::kPrinting) || cw < 1 || cw > 65535 ||
                ch < 1 || ch > 65535)
                return;
            WantedFormat wanted;
            wanted.cell_width = uint16_t(cw);
            wanted.cell_height = uint16_t(ch);
            wanted.baseline = static_cast<int16_t>(program.settings.bl);
            value = convert_characters(program, wanted);
            break;
        }
        case 'L':
            value = count_characters(table, [](uint16_t, const charstore::CharacterEntry& entry) {
                return charstore::read_header(entry).lo != 0;
            });
            break;
        case 'T': {
            const int32_t df = evaluate_expression(program);
            const bool more = char_at(config, config.position) == ',';
            const int32_t pw = more ? next_argument(program) : 0;
            const int32_t yd = more ? next_argument(program) : 0;
            if ((kind != RunKind::kWriting && kind != RunKind::kPrinting) || df < 1 || df > 3 ||
                pw < 0 || pw > 255 || yd < 0 || yd > 255)
                return;
            value =
                convert_characters(program, WantedFormat{uint8_t(df), uint8_t(pw), uint8_t(yd)});
            break;
        }
        default: return;
    }
    set_numeric_variable_at(program, target, value);
    trace_value(program, value);
}

void restore_converted_characters(Program& program) {
    ConfigState& config = program.config;
    if (config.converted_originals.empty()) {
        config.converted_codes.clear();
        return;
    }
    charstore::CharStore& store = program.chars;
    const uint16_t current = charstore::current_code(store.ws);
    for (ConfigState::ConvertedCharacter& original : config.converted_originals) {
        charstore::CharacterEntry converted = charstore::take_entry(store.table, original.code);
        charstore::CharacterEntry entry;
        entry.record = std::move(original.record);
        entry.unicode = std::move(converted.unicode);
        entry.block_size = original.block_size;
        charstore::put_entry(store.table, original.code, std::move(entry));
    }
    config.converted_originals.clear();
    config.converted_codes.clear();
    store.ws.bitmap = nullptr;  // it may have pointed into a converted record
    store.ws.bitmap_bytes = 0;
    if (!charstore::select(program, current)) charstore::ensure_current_character(program);
}

}  // namespace config
