#include "config/statements.h"

#include <algorithm>
#include <optional>
#include <string>

#include "charstore/character_table.h"
#include "charstore/code_table.h"
#include "config/expression.h"
#include "config/run_caches.h"
#include "config/text_literal.h"
#include "platform/machine.h"
#include "state/program.h"
#include "streams/channels.h"
#include "toolkit/console_io.h"
#include "toolkit/number_text.h"
#include "toolkit/reports.h"

namespace config {

namespace {

constexpr size_t kAskLength = 12;    // characters of a "#A" / "$A" entry
constexpr size_t kPauseLength = 79;  // a line read only to wait for Return

bool at_statement_end(const ConfigState& config) {
    return config.position >= final_position(config) || char_at(config, config.position) == ';';
}

// Past one "," at the current position, if one stands there.
void skip_comma(ConfigState& config) {
    if (char_at(config, config.position) == ',') advance(config, 1);
}

uint32_t wrapping_add(int32_t a, int32_t b) {
    return static_cast<uint32_t>(a) + static_cast<uint32_t>(b);
}

// The value of an ask entry: leading decimal digits for "#"; for "$" the hex pair of
// the first two characters, one character giving that digit's value.
int32_t entry_value(std::string_view entry, bool hexadecimal) {
    if (hexadecimal) {
        if (entry.empty()) return 0;
        if (entry.size() == 1) return toolkit::hex_pair_value('0', entry[0]);
        return toolkit::hex_pair_value(entry[0], entry[1]);
    }
    uint32_t value = 0;
    for (char c : entry) {
        if (c < '0' || c > '9') break;
        value = value * 10u + static_cast<uint32_t>(c - '0');
    }
    return static_cast<int32_t>(value);
}

}  // namespace

bool begin_assignment(ConfigState& config, uint16_t& target) {
    const uint16_t letter = config.position;
    if (const AssignmentForm* form = assignment_form_at(config, letter)) {
        target = form->target;
        config.position = form->value;
        return form->has_target;
    }
    const bool has_target = move_past_colon(config) && take_target(config, target);
    if (has_target) move_past_separator(config);
    remember_assignment_form(config, letter, AssignmentForm{target, config.position, has_target});
    return has_target;
}

namespace {

// The parts of the J statement whose letter is at the current position, found
// without evaluating anything. A label written as a number names the same position
// until the labels are found again, so the form keeps it; a label outside 0-99 is
// the final ".", as an unset one: the run ends there.
JumpForm read_jump_form(Program& program) {
    ConfigState& config = program.config;
    JumpForm form;
    advance(config, 1);  // past "J"
    form.label = config.position;
    skip_expression(config);
    skip_comma(config);
    form.left = config.position;
    skip_expression(config);
    skip_comma(config);
    if (!at_statement_end(config)) {
        form.operator_first = char_at(config, config.position);
        advance(config, 1);
        if (!at_statement_end(config)) {
            form.operator_second = char_at(config, config.position);
            advance(config, 1);
        }
    }
    skip_comma(config);
    form.right = config.position;
    form.label_is_number = is_number_expression(config, form.label);
    if (form.label_is_number) {
        config.position = form.label;
        form.target = label_position(config, static_cast<uint16_t>(evaluate_expression(program)));
    }
    return form;
}

}  // namespace

JumpForm jump_form(Program& program) {
    ConfigState& config = program.config;
    const uint16_t letter = config.position;
    if (const JumpForm* known = jump_form_at(config, letter)) return *known;
    const JumpForm form = read_jump_form(program);
    remember_jump_form(config, letter, form);
    return form;
}

namespace {

bool comparison_holds(uint8_t first, uint8_t second, int32_t left, int32_t right) {
    if (first == 'G' && second == 'T') return left > right;
    if (first == 'G' && second == 'E') return left >= right;
    if (first == 'L' && second == 'T') return left < right;
    if (first == 'L' && second == 'E') return left <= right;
    if (first == 'E' && second == 'Q') return left == right;
    if (first == 'N' && second == 'E') return left != right;
    return false;  // any other operator never jumps
}

}  // namespace

Modifiers statement_modifiers(const ConfigState& config, uint16_t letter) {
    Modifiers m;
    m.first = char_at(config, letter + 1u);
    if (m.first == ':') m.first = 'N';
    if (m.first == 'N') {
        m.second = 'N';
    } else {
        m.second = char_at(config, letter + 2u);
        if (m.second == ':') m.second = 'N';
    }
    return m;
}

void step_in_statement(ConfigState& config, uint32_t n) {
    for (; n > 0 && !at_statement_end(config); --n) advance(config, 1);
}

void move_to_any(ConfigState& config, std::string_view stops) {
    const uint8_t* bytes = text(config);
    const uint32_t end = final_position(config);
    uint32_t at = config.position;
    for (; at < end && bytes[at] != ';'; ++at) {
        bool stop = false;
        for (char s : stops) stop |= bytes[at] == static_cast<uint8_t>(s);
        if (stop) break;
    }
    config.position = static_cast<uint16_t>(std::min(at, end));
}

bool move_past_colon(ConfigState& config) {
    move_to_any(config, ":");
    if (char_at(config, config.position) != ':' || config.position >= final_position(config))
        return false;
    advance(config, 1);
    return true;
}

bool take_target(ConfigState& config, uint16_t& target) {
    target = config.position;
    for (uint32_t i = 0; i < 2; ++i) {
        uint32_t at = uint32_t{target} + i;
        if (at >= final_position(config) || char_at(config, at) == ';') return false;
    }
    advance(config, 2);
    return true;
}

void move_past_separator(ConfigState& config) {
    move_to_any(config, ",;=");
    if (!at_statement_end(config)) advance(config, 1);
}

std::string_view take_literal_text(ConfigState& config) {
    if (char_at(config, config.position) != '"' || config.position >= final_position(config))
        return {};
    return text_of(config, take_text_literal(config));
}

void take_description(Program& program, VariableKind kind) {
    ConfigState& config = program.config;
    if (char_at(config, config.position) != ',') return;
    advance(config, 1);
    if (char_at(config, config.position) != '"' || config.position >= final_position(config))
        return;
    TextRef description = take_text_literal(config);
    describe_last_slot(config, kind, description);
}

bool tracing(const Program& program) {
    return program.config.run.trace && program.config.run.kind != RunKind::kOpening;
}

void trace_value(Program& program, int32_t value) {
    if (!tracing(program)) return;
    std::string line = " Value=" + std::to_string(value) +
                       "(dec) =" + toolkit::hex_word_text(static_cast<uint16_t>(value)) + "(hex)";
    toolkit::write(program, line);
}

void trace_text(Program& program, std::string_view text) {
    if (!tracing(program)) return;
    std::string line = " Text=\"";
    line.append(text);
    line += '"';
    toolkit::write(program, line);
}

int32_t run_file_position(const Program& program, RunKind kind) {
    if (kind == RunKind::kReading) return streams::input_position(program.transfer.input);
    if (kind == RunKind::kWriting) return streams::output_position(program.transfer.output);
    return 0;
}

namespace {

// "#W": the warning stands as one line; Esc abandons the run (a save then writes
// nothing), any other key lets it go on.
void await_warning_answer(Program& program) {
    if (!toolkit::configuration_warning(program)) program.config.run.abandoned = true;
}

}  // namespace

void console_statement(Program& program, bool hexadecimal) {
    ConfigState& config = program.config;
    Modifiers m = statement_modifiers(config, config.position);
    uint16_t target = 0;
    if (!begin_assignment(config, target)) return;
    toolkit::write(program, take_literal_text(config));

    VariableKind kind = VariableKind::kNumeric;
    if (m.first == 'A') {
        std::optional<std::string> entry =
            toolkit::configuration_question(program, name_at(config, target), kAskLength);
        if (!entry) {
            // Asked without a person to answer: the run cannot go on with a guess.
            program.config.run.stop = true;
            return;
        }
        int32_t value = entry_value(*entry, hexadecimal);
        set_numeric_variable_at(program, target, value);
        trace_value(program, value);
    } else {
        kind = look_up_variable_at(program, target);
        int32_t value = 0;
        if (kind == VariableKind::kNumeric) {
            value = config.numeric[config.last_slot_found].value;
            toolkit::write(program, hexadecimal
                                        ? toolkit::hex_byte_text(static_cast<uint8_t>(value))
                                        : std::to_string(value));
        }
        if (m.first == 'R') {
            toolkit::configuration_pause(program, kPauseLength);
        } else if (m.first == 'W') {
            await_warning_answer(program);
        } else if (m.first == 'N') {
            toolkit::line_end(program);
        }
        // Only a numeric variable has a value to show; other targets trace nothing.
        if (kind == VariableKind::kNumeric) trace_value(program, value);
    }
    // A description names a numeric variable; a string target found here gets none.
    if (kind == VariableKind::kNumeric) take_description(program, kind);
}

void assign_statement(Program& program) {
    ConfigState& config = program.config;
    uint16_t target = 0;
    if (!begin_assignment(config, target)) return;
    int32_t value = evaluate_expression(program);
    set_numeric_variable_at(program, target, value);
    trace_value(program, value);
    take_description(program, VariableKind::kNumeric);
}

void text_statement(Program& program) {
    ConfigState& config = program.config;
    uint16_t target = 0;
    if (!begin_assignment(config, target)) return;
    std::string_view text = take_literal_text(config);
    set_string_variable_at(program, target, text);
    trace_text(program, text);
    take_description(program, VariableKind::kString);
}

void store_per_character_value(Program& program, uint16_t target, int32_t value) {
    ConfigState& config = program.config;
    // X writes only the variable; V1-V5 of the working set follow at the next
    // variables to parameters.
    if (look_up_variable_at(program, target) == VariableKind::kNumeric) {
        config.numeric[config.last_slot_found].value = value;
    } else {
        config.last_slot_found = 0;
        uint16_t name = name_at(config, target);
        if (name != 0 && name != kPlaceholderName) {
            for (uint16_t slot = 1; slot <= 5; ++slot) {
                if (config.numeric[slot].name != kPlaceholderName) continue;
                config.numeric[slot].name = name;
                config.numeric[slot].value = value;
                config.last_slot_found = slot;
                break;
            }
        }
    }
    trace_value(program, value);
    take_description(program, VariableKind::kNumeric);
}

void per_character_statement(Program& program) {
    ConfigState& config = program.config;
    uint16_t target = 0;
    if (!begin_assignment(config, target)) return;
    int32_t value = evaluate_expression(program);
    store_per_character_value(program, target, value);
}

void jump_statement(Program& program) {
    ConfigState& config = program.config;
    const JumpForm form = jump_form(program);
    uint16_t target = form.target;
    if (!form.label_is_number) {
        config.position = form.label;
        target = label_position(config, static_cast<uint16_t>(evaluate_expression(program)));
    }
    config.position = form.left;
    const int32_t left = evaluate_expression(program);
    config.position = form.right;
    const int32_t right = evaluate_expression(program);
    if (comparison_holds(form.operator_first, form.operator_second, left, right))
        config.position = target;
}

void position_statement(Program& program, RunKind kind) {
    if (kind != RunKind::kReading && kind != RunKind::kWriting) return;
    ConfigState& config = program.config;
    step_in_statement(config, 2);  // the letter and one more character, normally ":"
    int32_t position = evaluate_expression(program);
    if (kind == RunKind::kReading) {
        streams::seek_input(program, position);
    } else {
        streams::seek_output(program, position);
    }
}

void guard_statement(Program& program, RunKind kind) {
    if (kind != RunKind::kReading && kind != RunKind::kWriting) return;
    ConfigState& config = program.config;
    int32_t start = run_file_position(program, kind);
    advance(config, 1);  // past "Z"
    uint16_t label = static_cast<uint16_t>(evaluate_expression(program));
    skip_comma(config);
    int32_t size = evaluate_expression(program);
    RunState& run = config.run;
    run.guard_label = label;
    run.guard_end = static_cast<int32_t>(wrapping_add(start, size));
    run.guard_on = true;
}

// C once BK is in use: the code BK * 256 + CC (a CC of 256 is code 0 of the next
// bank) or the next one after it with a character, in the whole font; past the last
// one the walk ends at code 0, as CC does past 255 without banks.
void next_character_in_font(Program& program) {
    ConfigState& config = program.config;
    int32_t& cc = config.numeric[kSlotCC].value;
    int32_t& bk = config.numeric[config.bank_slot].value;
    const int64_t whole = int64_t{bk} * 256 + cc;
    // Past the last code (CC counted on from it) or below 0 there is no code: the
    // walk has gone round.
    if (whole >= 0 && whole < charstore::kCodeCount) {
        const auto code = static_cast<charstore::Code>(whole);
        if (charstore::select(program, code)) return;
        const int32_t next = charstore::next_code_with_character(program.chars.table, code,
                                                                 charstore::Direction::kForward);
        if (next > static_cast<int32_t>(code) &&
            charstore::select(program, static_cast<charstore::Code>(next)))
            return;
    }
    cc = 0;
    bk = 0;
    charstore::select(program, 0);
}

void next_character_statement(Program& program) {
    ConfigState& config = program.config;
    if (config.bank_slot != 0) {
        next_character_in_font(program);
        return;
    }
    int32_t& cc = config.numeric[kSlotCC].value;
    // Without BK the walk stays in the bank of the current code, as in a font of 256.
    auto code = [&] { return charstore::code_in_bank(program.chars.ws, static_cast<uint8_t>(cc)); };
    // Every code has been asked once after 256 steps; the bound also ends the walk of
    // a CC far below 0 in a store without characters.
    // A select that finds no character changes nothing, and one that finds it is
    // final: the walk stops at the first code that holds one.
    for (int step = 0; step < 258; ++step) {
        if (charstore::select(program, code())) return;
        cc = static_cast<int32_t>(wrapping_add(cc, 1));
        if (cc > 255) cc = 0;
        if (charstore::select(program, code()) || cc == 0) return;
    }
}

}  // namespace config
