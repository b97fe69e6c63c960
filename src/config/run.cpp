#include "config/run.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "charstore/uncoded_glyphs.h"
#include "config/bit_statements.h"
#include "config/codec_statement.h"
#include "config/compiled_program.h"
#include "config/data_statements.h"
#include "config/dot_statements.h"
#include "config/font_statements.h"
#include "config/run_caches.h"
#include "config/run_checks.h"
#include "config/run_formats.h"
#include "config/state/compiled_program.h"
#include "config/state/config_state.h"
#include "config/statements.h"
#include "config/text_line_statements.h"
#include "config/unicode_statements.h"
#include "config/variables.h"
#include "platform/machine.h"
#include "state/program.h"
#include "streams/channels.h"
#include "toolkit/console_io.h"
#include "toolkit/prompts.h"

namespace config {

namespace {

bool key_pressed(Program& program, const std::deque<uint8_t>& keys, uint32_t statement) {
    if (!keys.empty()) return true;
    return statement % kFrontEndPollInterval == 0 && platform::key_waiting(program.pc);
}

void trace_statement(Program& program) {
    ConfigState& config = program.config;
    uint16_t end = statement_end(config, config.position);
    std::string_view statement(reinterpret_cast<const char*>(text(config)) + config.position,
                               end - config.position);
    toolkit::write(program, statement);
}

void start_file_size(Program& program, RunKind kind) {
    ConfigState& config = program.config;
    if (kind == RunKind::kReading) {
        config.numeric[kSlotFS].value = program.transfer.input.file_size;
    } else if (kind == RunKind::kWriting) {
        config.numeric[kSlotFS].value = program.transfer.output.size;
    }
}

}  // namespace

void run_statement(Program& program, RunKind kind) {
    ConfigState& config = program.config;
    const uint8_t letter = char_at(config, config.position);
    if (kind == RunKind::kOpening && letter != '#' && letter != 'A' && letter != 'T' &&
        letter != 'X')
        return;
    switch (letter) {
        case '#': console_statement(program, false); return;
        case '$': console_statement(program, true); return;
        case 'A': assign_statement(program); return;
        case 'T': text_statement(program); return;
        case 'X': per_character_statement(program); return;
        case 'J': jump_statement(program); return;
        case 'P': position_statement(program, kind); return;
        case 'Z': guard_statement(program, kind); return;
        case 'R':
            if (kind == RunKind::kReading || kind == RunKind::kWriting) config.run.guard_on = false;
            return;
        case 'C':
            if (kind == RunKind::kWriting || kind == RunKind::kPrinting)
                next_character_statement(program);
            return;
        case 'M': unicode_statement(program, kind); return;
        case 'F':
            // F:NAME hands the whole font to a built-in codec; FC, FW, ... look at it.
            if (char_at(config, config.position + 1u) == ':')
                codec_statement(program, kind);
            else
                font_statement(program, kind);
            return;
        case 'V': dot_statement(program, kind); return;
        case 'O': bit_statement(program, kind); return;
        case '%': text_line_statement(program, kind); return;
        default:
            if (is_data_letter(letter)) data_statement(program, kind);
            return;  // E K L N and any other letter are passed over
    }
}

namespace {

// Runs one statement with everything the run does before and after it: FP and the
// size guard, the budget, the keys, the trace, the limits and the end check.
std::optional<RunEnd> run_one_statement(Program& program, RunKind kind, StepCursor& cursor,
                                        RunLoop& loop) {
    ConfigState& config = program.config;
    RunState& run = config.run;
    if (kind == RunKind::kReading || kind == RunKind::kWriting) {
        int32_t position = run_file_position(program, kind);
        config.numeric[kSlotFP].value = position;
        if (run.guard_on && position >= run.guard_end) {
            config.position = label_position(config, run.guard_label);
            run.guard_on = false;
            cursor = StepCursor{};
        }
    }
    if (run.statement_budget == 0) return RunEnd::kBudgetSpent;
    if (run.statement_budget > 0) --run.statement_budget;

    // Whether the limits looked at the channels after the statement before, and
    // nothing but this statement can have moved them since.
    bool checked_before = loop.statement > 1;
    if (key_pressed(program, program.pc.keyboard.buffer, loop.statement)) {
        // A function key sets the pending key inside the code entry; other
        // codes are dropped.
        if (toolkit::code_entry(program) == platform::kEsc) return RunEnd::kAbandoned;
        cursor = StepCursor{};
        checked_before = false;
    }

    if (cursor.next_letter == kNoNextLetter) {
        const uint16_t separator = statement_end(config, config.position);
        if (separator >= final_position(config)) return RunEnd::kFinalDot;
        cursor.next_letter = static_cast<uint16_t>(separator + 1);
    }
    config.position = cursor.next_letter;
    ++run.statements_run;

    if (run.trace) trace_statement(program);
    run_compiled_statement(program, kind, cursor);
    // A step that left the channels as they were cannot end the run by its
    // writes; it counts as one more idle statement.
    const bool only_idle = checked_before && cursor.channels_untouched && !run.trace;
    if (only_idle) {
        if (idle_too_long(program, loop.progress)) return RunEnd::kStopped;
    } else if (const std::optional<RunEnd> end =
                   end_after_statement(program, kind, loop.progress)) {
        return end;
    }
    return end_at_position(config, loop.end_letter);
}

RunEnd run_statements(Program& program, uint16_t start, char end_letter, RunKind kind) {
    ConfigState& config = program.config;
    RunState& run = config.run;
    run.kind = kind;
    run.end_letter = end_letter;
    run.guard_on = false;
    run.stop = false;
    run.abandoned = false;
    run.bits = BitWriterState{};
    config.position = start < config.length ? start : final_position(config);
    start_file_size(program, kind);
    RunLoop loop{1, RunProgress{program.transfer.bytes_put, io_marker(program), 0}, end_letter};

    // The letter of the next statement (and its step) when the step just run knew
    // it; else the letter is found from the position. Between the statements the
    // run loop looks at itself (the first, every one that polls the front end, those
    // after a key or with the trace on), the steps run back to back.
    StepCursor cursor;
    for (;;) {
        if (const std::optional<RunEnd> end = run_one_statement(program, kind, cursor, loop))
            return *end;
        ++loop.statement;
        if (const std::optional<RunEnd> end = run_compiled_statements(program, kind, cursor, loop))
            return *end;
    }
}

// A save or a download writes the font and changes none of it. Its properties, name
// and comments as they were before: what the run's M statements set (bdf.cfg makes
// up FAMILY_NAME, SPACING and the like for a font without them) is for its file only.
struct FontRecordCopy {
    std::vector<charstore::FontProperty> properties;
    std::string name;
    std::vector<std::string> comments;
};

std::optional<FontRecordCopy> copy_of_font_record(const Program& program, RunKind kind) {
    if (kind != RunKind::kWriting && kind != RunKind::kPrinting) return std::nullopt;
    const charstore::FontInfo& font = program.chars.font;
    return FontRecordCopy{font.properties, font.name, font.comments};
}

// However the run ends (Esc, an error, the end of the text, a session end), the font
// is put back as it was before it: a glyph without a code left exchanged with a code
// (the run ended between the two MX statements) goes back first, then the characters
// that FT or FP laid out for the run get their own records again, then the font's
// own record that a save or a download changed.
struct FontRestorer {
    Program& program;
    std::optional<FontRecordCopy> record;
    ~FontRestorer() {
        charstore::put_back_uncoded_glyph(program);
        restore_converted_characters(program);
        if (!record) return;
        charstore::FontInfo& font = program.chars.font;
        font.properties = std::move(record->properties);
        font.name = std::move(record->name);
        font.comments = std::move(record->comments);
    }
};

}  // namespace

RunEnd run_configuration(Program& program, uint16_t start, char end_letter, RunKind kind) {
    FontRestorer restorer{program, copy_of_font_record(program, kind)};
    return run_statements(program, start, end_letter, kind);
}

void take_write_limit(Program& program) {
    const std::string text = platform::environment_variable(program.pc.dos, kWriteLimitVariable);
    const size_t limit = text.empty() ? 0 : platform::parse_heap_budget(text);
    if (limit != 0) program.config.run.write_limit = limit;
}

RunEnd run_section(Program& program, Section section, char end_letter, RunKind kind) {
    return run_configuration(program, section_position(program.config, section), end_letter, kind);
}

void run_opening_statements(Program& program) {
    ConfigState& config = program.config;
    RunState& run = config.run;
    run.kind = RunKind::kOpening;
    run.stop = false;
    for (;;) {
        uint16_t separator = statement_end(config, config.position);
        if (separator >= final_position(config)) {
            config.position = final_position(config);
            return;
        }
        config.position = static_cast<uint16_t>(separator + 1);
        uint8_t c = char_at(config, config.position);
        if (c == '.' || c == 'E') return;
        if (run.statement_budget == 0) return;
        if (run.statement_budget > 0) --run.statement_budget;
        ++run.statements_run;
        run_statement(program, RunKind::kOpening);
        c = char_at(config, config.position);
        if (c == '.' || c == 'E') return;
    }
}

}  // namespace config
