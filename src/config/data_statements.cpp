#include "config/data_statements.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "charstore/character_table.h"
#include "charstore/code_table.h"
#include "charstore/conversions.h"
#include "charstore/glyph_names.h"
#include "config/encodings.h"
#include "config/expression.h"
#include "config/hex_line_statements.h"
#include "config/statements.h"
#include "config/variables.h"
#include "state/program.h"
#include "streams/channels.h"
#include "streams/output_sink.h"
#include "toolkit/console_io.h"
#include "toolkit/regions.h"
#include "toolkit/reports.h"

namespace config {

namespace {

constexpr uint8_t kQTerminator = 27;  // Q's terminator when none is given

// `otherwise` doubles as the default count and, as -1, as the mark for "no digit here".
int digit_of(uint8_t c, int otherwise) { return c >= '0' && c <= '9' ? c - '0' : otherwise; }

void put_text(Program& program, std::string_view text) {
    // The count handed to put is 16 bits wide, so a longer text is cut at 65535 bytes; a plain
    // cast would wrap 65536 to 0.
    streams::put(program, reinterpret_cast<const uint8_t*>(text.data()),
                 static_cast<uint16_t>(std::min<size_t>(text.size(), 0xFFFF)));
}

// Bytes 12 34 (hex) give 1234 by default and 3412 with low_first.
uint16_t read_word(Program& program, bool low_first) {
    uint8_t b[2];
    streams::read_input(program, b, 2);
    return low_first ? static_cast<uint16_t>(b[0] | b[1] << 8)
                     : static_cast<uint16_t>(b[0] << 8 | b[1]);
}

// The counterpart of read_word: the high byte goes first unless low_first is set.
void put_word(Program& program, uint16_t value, bool low_first) {
    uint8_t b[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    if (low_first) std::swap(b[0], b[1]);
    streams::put(program, b, 2);
}

// The bit count of B: "B12" reads 12 bits (plus the first); 16 without a digit.
int binary_read_count(Modifiers m) {
    // The first digit counts tens only when a second one follows: "B12" gives 1 * 10 + 2 = 12,
    // "B8" gives 8.
    int first = digit_of(m.first, -1);
    if (first < 0) return 16;
    int second = digit_of(m.second, -1);
    return second < 0 ? first : first * 10 + second;
}

}  // namespace

int32_t read_number_value(Program& program, uint8_t letter, Modifiers m) {
    bool swap = m.first == 'S';
    switch (letter) {
        case 'U': return streams::read_input_byte(program);
        case 'S': return static_cast<int8_t>(streams::read_input_byte(program));
        case 'W': return read_word(program, swap);
        case 'I': {
            uint16_t word = read_word(program, swap);
            return swap ? static_cast<int16_t>(word) : word;
        }
        case 'H': {
            uint16_t word = read_hex_number(program, digit_of(m.first, 4));
            return swap ? swap_bytes(word) : word;
        }
        case 'D': return read_decimal_number(program, digit_of(m.first, 8));
        case 'B': {
            uint16_t word = read_binary_number(program, binary_read_count(m));
            return swap ? swap_bytes(word) : word;
        }
        default: return 0;
    }
}

void put_number_value(Program& program, uint8_t letter, Modifiers m, int32_t value) {
    bool swap = m.first == 'S';
    uint16_t word = static_cast<uint16_t>(value);
    switch (letter) {
        case 'U':
        case 'S': {
            uint8_t byte = static_cast<uint8_t>(value);
            streams::put(program, &byte, 1);
            break;
        }
        case 'W':
        case 'I': put_word(program, word, swap); break;
        // More than four digits: there are only four.
        case 'H':
            put_text(program,
                     hex_digits_text(swap ? swap_bytes(word) : word, digit_of(m.first, 4)).view());
            break;
        case 'B':
            put_text(
                program,
                binary_digits_text(swap ? swap_bytes(word) : word, digit_of(m.first, 16)).view());
            break;
        default: break;
    }
}

namespace {

// B D H I S U W in a reading run: the value read is stored in the target.
void read_number_statement(Program& program, uint8_t letter, Modifiers m) {
    ConfigState& config = program.config;
    uint16_t target = 0;
    if (!move_past_colon(config) || !take_target(config, target)) return;
    move_to_any(config, ",;=");
    if (!is_number_letter(letter)) return;
    int32_t value = read_number_value(program, letter, m);
    set_numeric_variable_at(program, target, value);
    trace_value(program, value);
    move_to_any(config, ",;");
    take_description(program, VariableKind::kNumeric);
}

// B D H I S U W in a writing or printing run: the expression's value is written.
void write_number_statement(Program& program, uint8_t letter, Modifiers m) {
    ConfigState& config = program.config;
    if (!move_past_colon(config)) return;
    int32_t value = evaluate_expression(program);
    trace_value(program, value);
    if (letter != 'D') {
        put_number_value(program, letter, m, value);
        return;
    }
    int32_t width = 1;
    if (char_at(config, config.position) == ',') {
        advance(config, 1);
        width = evaluate_expression(program);
    }
    put_text(program, decimal_field_text(value, width).view());
}

// Q in a reading run: «Q:S1,13,40» reads up to 40 characters until a 13.
void read_text_statement(Program& program) {
    ConfigState& config = program.config;
    uint16_t target = 0;
    if (!move_past_colon(config) || !take_target(config, target)) return;
    move_to_any(config, ",;=");
    step_in_statement(config, 1);
    uint8_t terminator = kQTerminator;
    if (char_at(config, config.position) != ',')
        terminator = static_cast<uint8_t>(evaluate_expression(program));
    step_in_statement(config, 1);
    int32_t maximum = 127;
    if (char_at(config, config.position) != ',') maximum = evaluate_expression(program);
    std::array<char, kMaxReadText> text;
    const size_t count = read_text(program, terminator, maximum, text);
    set_string_variable_at(program, target, std::string_view(text.data(), count), 127);
    move_to_any(config, ",;");
    take_description(program, VariableKind::kString);
}

void write_text_statement(Program& program) {
    ConfigState& config = program.config;
    uint16_t target = 0;
    if (!move_past_colon(config) || !take_target(config, target)) return;
    // The lookup also leaves the slot in last_slot_found, which the next line uses, so no other
    // lookup may come between them. A target that is not a string writes nothing.
    if (look_up_variable_at(program, target) == VariableKind::kString)
        put_text(program, string_value(config, config.last_slot_found));
}

void write_literal_statement(Program& program) {
    ConfigState& config = program.config;
    if (!move_past_colon(config)) return;
    put_text(program, take_literal_text(config));
}

// The form of the G statement at the current position, its expressions evaluated.
CharacterDataForm character_data_form(Program& program) {
    CharacterDataForm form = character_data_letters(program.config, program.config.position);
    take_offset_and_length(program, form);
    return form;
}

// The bytes of the bitmap that the statement moves: from the offset, at most to the
// end of a bitmap of dl bytes; nothing for a negative offset or length.
uint32_t range_length(const CharacterDataForm& form, uint32_t dl) {
    // Tested before the subtraction, which is unsigned and would wrap for an offset beyond dl.
    // With dl = 100, «G:90,20» leaves a space of 10, so 10 bytes are moved, not 20.
    if (form.offset < 0 || static_cast<uint32_t>(form.offset) >= dl) return 0;
    uint32_t space = dl - static_cast<uint32_t>(form.offset);
    if (!form.has_length) return space;
    // Cast to unsigned, a length of -1 would become huge and the minimum would be the whole space.
    if (form.length < 0) return 0;
    return std::min(space, static_cast<uint32_t>(form.length));
}

// Only when all five values agree do the bytes of an earlier piece mean the same in the new
// bitmap.
bool same_format(const charstore::RecordHeader& h, const charstore::Format& f) {
    return h.cw == f.cw && h.ch == f.ch && h.df == f.df && h.pw == f.pw && h.yd == f.yd;
}

void refuse_character(Program& program) {
    toolkit::report_no_memory(program);
    // The code may have lost its character above; the store keeps one current.
    charstore::ensure_current_character(program);
    program.config.run.stop = true;
}

}  // namespace

CharacterDataForm character_data_letters(const ConfigState& config, uint16_t letter) {
    CharacterDataForm form;
    uint8_t first = char_at(config, letter + 1u);
    if (first == ':' || first == ';') {
        form.format = DataFormat::kRaw;
    } else if (first == 'S') {
        form.swap = true;  // «GS»: raw bytes, swapped
    } else {
        form.format = data_format(first);
        if (first != 'N') form.swap = char_at(config, letter + 2u) == 'S';
    }
    return form;
}

void take_offset_and_length(Program& program, CharacterDataForm& form) {
    ConfigState& config = program.config;
    if (!move_past_colon(config)) return;
    form.offset = evaluate_expression(program);
    if (char_at(config, config.position) == ',') {
        advance(config, 1);
        form.has_length = true;
        form.length = evaluate_expression(program);
    }
}

namespace {

// The character for a G at offset 0 (or below): blank, in the old record when
// `renewing` and it fits, else in a new one. False, after the refusal, when there is
// no memory.
bool create_whole_character(Program& program, bool renewing) {
    if (renewing && charstore::renew_blank_character(program)) return true;
    if (renewing)
        charstore::release_character(program.chars, charstore::current_code(program.chars.ws));
    if (charstore::create_blank_character(program)) return true;
    refuse_character(program);
    return false;
}

// The character for a G at an offset: one read earlier in the same format keeps its
// other pieces, its Unicode map and its name. False, after the refusal, when there is
// no memory.
bool create_piece_of_character(Program& program, charstore::Code code) {
    charstore::CharStore& store = program.chars;
    const charstore::Format& accepted = store.accepted;
    const charstore::CharacterEntry& entry = store.table[code];
    charstore::CharacterEntry kept;
    if (entry.record && same_format(charstore::read_header(entry), accepted)) {
        if (store.ws.bitmap.is_of(entry.record)) store.ws.bitmap.let_go();
        kept = charstore::take_entry(store.table, code);
    }
    if (!charstore::create_blank_character(program)) {
        if (kept.record) charstore::put_entry(store.table, code, std::move(kept));
        refuse_character(program);
        return false;
    }
    if (kept.record && kept.record.size() >= size_t{charstore::kHeaderSize} + accepted.dl)
        std::copy_n(kept.record.data() + charstore::kHeaderSize, accepted.dl,
                    store.ws.bitmap.data());
    if (kept.unicode || kept.extras) {
        if (charstore::CharacterEntry* now = charstore::find_entry(store.table, code)) {
            now->unicode = std::move(kept.unicode);
            if (kept.extras) now->extras = std::move(kept.extras);
            charstore::set_metrics(*now, store.ws.metrics);
        }
    }
    return true;
}

}  // namespace

void read_character(Program& program, const CharacterDataForm& form) {
    ConfigState& config = program.config;
    charstore::CharStore& store = program.chars;

    variables_to_parameters(program);
    const charstore::Code code = charstore::current_code(store.ws);
    if (code == 0) program.transfer.load_mark = false;
    // A whole character read again may keep its record (charstore::begin_renewal).
    const bool renewing = form.offset == 0 && charstore::begin_renewal(program, code);

    store.target.data_format() = store.ws.data_format();
    const bool format_accepted = charstore::prepare(program, charstore::ConversionKind::kPreset);
    if (renewing) charstore::end_renewal(program, code);
    if (!format_accepted) {
        if (renewing) charstore::release_character(store, code);
        refuse_character(program);
        return;
    }
    const charstore::Format& accepted = store.accepted;
    uint32_t length = range_length(form, accepted.dl);
    store.ws.dc = static_cast<uint16_t>(static_cast<uint32_t>(form.offset) + length);
    config.numeric[kSlotDC].value =
        static_cast<int32_t>(static_cast<uint32_t>(form.offset) + length);
    config.numeric[kSlotDL].value = accepted.dl;

    // A negative offset reads nothing into a blank character.
    const bool created = form.offset > 0 ? create_piece_of_character(program, code)
                                         : create_whole_character(program, renewing);
    if (!created || length == 0) return;  // the offset may lie far beyond the bitmap
    uint8_t* bytes = store.ws.bitmap.data() + form.offset;
    read_character_data(program, form.format, bytes, static_cast<uint16_t>(length));
    if (form.swap) swap_byte_pairs(bytes, length);
}

void write_character(Program& program, const CharacterDataForm& form) {
    charstore::WorkingSet& ws = program.chars.ws;
    if (ws.bitmap.empty()) return;
    uint32_t dl = std::min<uint32_t>(ws.dl, ws.bitmap.size());
    uint32_t length = range_length(form, dl);
    if (length == 0) return;
    uint8_t* bytes = ws.bitmap.data() + form.offset;
    if (form.swap) swap_byte_pairs(bytes, length);
    write_character_data(program, form.format, bytes, length);
    if (form.swap) swap_byte_pairs(bytes, length);
}

void data_statement(Program& program, RunKind kind) {
    ConfigState& config = program.config;
    const uint8_t letter = char_at(config, config.position);
    const bool reading = kind == RunKind::kReading;
    if (kind == RunKind::kOpening) return;
    switch (letter) {
        case 'Q': reading ? read_text_statement(program) : write_text_statement(program); return;
        case 'Y':
            if (!reading) write_literal_statement(program);  // reading runs pass Y over
            return;
        case 'G':
            if (!reading) {
                write_character(program, character_data_form(program));
            } else if (is_hex_line_format(char_at(config, config.position + 1u))) {
                read_hex_line_statement(program);  // GL, GR: a line of digits
            } else {
                read_character(program, character_data_form(program));
            }
            return;
        default: break;
    }
    Modifiers m = statement_modifiers(config, config.position);
    reading ? read_number_statement(program, letter, m)
            : write_number_statement(program, letter, m);
}

}  // namespace config
