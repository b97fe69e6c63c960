#include "config/text_line_statements.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "charstore/character_table.h"
#include "config/encodings.h"
#include "config/expression.h"
#include "config/hex_line_statements.h"
#include "config/statements.h"
#include "config/text_line_forms.h"
#include "config/text_literal.h"
#include "config/variables.h"
#include "state/program.h"
#include "streams/channels.h"
#include "streams/output_sink.h"

namespace config {

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kWildcard = '?';  // in a word of %W: any one character
// The most rows %R reads or writes: the most a character has.
constexpr int32_t kMostRows = 65535;

int32_t file_size(const Program& program) { return program.transfer.input.file_size; }

bool at_end_of_file(const Program& program) {
    return streams::input_position(program) >= file_size(program);
}

void skip_comma(ConfigState& config) {
    if (char_at(config, config.position) == ',') advance(config, 1);
}

// ---- Loading -------------------------------------------------------------------

// Passes over the input up to and with the next line feed, or to the end of the
// file (a final 1Ah included), so that a loop of lines always reaches that end.
void pass_line(Program& program) {
    while (!at_end_of_file(program)) {
        const std::span<const uint8_t> ahead = streams::input_bytes_at_hand(program);
        if (ahead.empty()) {
            if (streams::read_input_byte(program) == kLineFeed) return;
            continue;
        }
        const int32_t at = streams::input_position(program);
        const auto feed = std::find(ahead.begin(), ahead.end(), kLineFeed);
        const auto passed = static_cast<int32_t>(feed - ahead.begin());
        if (feed != ahead.end()) {
            streams::seek_input(program, at + passed + 1);
            return;
        }
        streams::seek_input(program, at + passed);
    }
}

bool word_matches(std::string_view word, std::span<const uint8_t> input) {
    if (input.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<uint8_t>(word[i]);
        if (c != kWildcard && c != input[i]) return false;
    }
    return true;
}

// The bytes of the file from the input position on, as many as a word may take
// (fewer at its end), the input left where it was: those the buffer holds, else a
// copy of them.
std::span<const uint8_t> bytes_ahead(Program& program,
                                     std::array<uint8_t, kMaxLiteralLength>& copy) {
    const std::span<const uint8_t> at_hand = streams::input_bytes_at_hand(program);
    if (at_hand.size() >= copy.size()) return at_hand;
    const int32_t start = streams::input_position(program);
    const auto left = static_cast<size_t>(std::max(file_size(program) - start, 0));
    const size_t n = std::min(left, copy.size());
    streams::read_input(program, copy.data(), static_cast<uint16_t>(n));
    streams::seek_input(program, start);
    return {copy.data(), n};
}

std::string_view word_of(const ConfigState& config, const LineWord& word) {
    return {reinterpret_cast<const char*>(text(config)) + word.start, word.length};
}

// %W:name,"word",...: name := the number of the first word the input begins with,
// and the input moves past it; 0 and the input as it was when none does; -1 at the
// end of the file. The words after the one that matches are not looked at.
void read_word_statement(Program& program, const TextLineForm& form) {
    ConfigState& config = program.config;
    if (!form.has_target) return;
    config.position = form.after_target;
    int32_t found = -1;
    if (!at_end_of_file(program)) {
        std::array<uint8_t, kMaxLiteralLength> copy;  // filled only when the buffer ends
        const std::span<const uint8_t> input = bytes_ahead(program, copy);
        found = 0;
        config.position = form.reading_end;
        for (uint8_t i = 0; i < form.count; ++i) {
            const std::string_view word = word_of(config, form.words[i]);
            if (!word_matches(word, input)) continue;
            found = i + 1;
            config.position = form.words[i].after;
            streams::seek_input(
                program, streams::input_position(program) + static_cast<int32_t>(word.size()));
            break;
        }
    }
    set_numeric_variable_at(program, form.target, found);
    trace_value(program, found);
}

bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }

// One signed number: blanks and tabs before it passed over, a "-" before its digits
// (read as D reads them). False, the character that is none given back, when no
// number comes (nothing given back at the end of the file).
bool read_signed_number(Program& program, int32_t& value) {
    uint8_t c = 0;
    do {
        if (at_end_of_file(program)) return false;
        c = streams::read_input_byte(program);
    } while (c == ' ' || c == '\t');
    const bool negative = c == '-';
    if (negative) c = streams::read_input_byte(program);
    streams::seek_input(program, streams::input_position(program) - 1);
    if (!is_digit(c)) return false;
    const int32_t digits = read_decimal_number(program, 8);
    value = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(digits)) : digits;
    return true;
}

// %D:name,n1,...: the numbers of the line into n1, ..., their count into name; the
// rest of the line is passed over. %N leaves the input where the numbers end.
void read_numbers_statement(Program& program, const TextLineForm& form, bool whole_line) {
    if (!form.has_target) return;
    program.config.position = form.reading_end;
    std::array<int32_t, kMostLineNames> values{};
    size_t read = 0;
    while (read < form.count && read_signed_number(program, values[read])) ++read;
    if (whole_line) pass_line(program);
    for (size_t i = 0; i < form.count; ++i) {
        set_numeric_variable_at(program, form.names[i], values[i]);
        trace_value(program, values[i]);
    }
    set_numeric_variable_at(program, form.target, static_cast<int32_t>(read));
    trace_value(program, static_cast<int32_t>(read));
}

// %R:rows,bytes in a reading run.
void read_rows_statement(Program& program) {
    ConfigState& config = program.config;
    const int32_t rows = std::clamp(evaluate_expression(program), 0, kMostRows);
    skip_comma(config);
    const int32_t bytes = evaluate_expression(program);
    read_hex_rows(program, static_cast<uint32_t>(rows), std::max(bytes, 0));
}

// ---- Saving --------------------------------------------------------------------

void put_text(Program& program, std::string_view text) {
    for (size_t at = 0; at < text.size(); at += 0xFFFF) {
        const size_t n = std::min<size_t>(text.size() - at, 0xFFFF);
        streams::put(program, reinterpret_cast<const uint8_t*>(text.data() + at),
                     static_cast<uint16_t>(n));
    }
}

// The text a statement writes, gathered in place and put out whenever the buffer
// fills: a long line goes out in pieces, the same bytes in order. The buffer is
// left uninitialised: only the bytes appended are ever put.
class LineBuffer {
public:
    explicit LineBuffer(Program& program) : program_(program) {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    ~LineBuffer() { flush(); }

    void append(std::string_view piece) {
        if (used_ + piece.size() > bytes_.size()) flush();
        if (piece.size() > bytes_.size()) {
            put_text(program_, piece);
            return;
        }
        std::copy(piece.begin(), piece.end(), bytes_.begin() + used_);
        used_ += piece.size();
    }
    void push(char c) {
        if (used_ == bytes_.size()) flush();
        bytes_[used_++] = c;
    }
    void flush() {
        put_text(program_, {bytes_.data(), used_});
        used_ = 0;
    }

private:
    Program& program_;
    std::array<char, 4096> bytes_;
    size_t used_ = 0;
};

// %D:"text",expr,...: the text, each number after a blank, and a line feed (none
// for %N).
void write_numbers_statement(Program& program, const TextLineForm& form, bool line_end) {
    ConfigState& config = program.config;
    config.position = form.after_line;
    LineBuffer line(program);
    line.append({reinterpret_cast<const char*>(text(config)) + form.line_start, form.line_length});
    bool line_empty = form.line_length == 0;
    bool first = form.expression_follows;
    while (first || char_at(config, config.position) == ',') {
        if (!first) advance(config, 1);
        first = false;
        const int32_t value = evaluate_expression(program);
        trace_value(program, value);
        if (!line_empty) line.append(" ");
        line_empty = false;
        line.append(decimal_field_text(value, 1).view());
    }
    if (line_end) line.push(static_cast<char>(kLineFeed));
}

// %R:rows,bytes in a writing run: row r is bytes r * bytes to r * bytes + bytes - 1
// of the current character as hexadecimal digits (those the bitmap holds), then a
// line feed; at most kMostRows rows, so that one statement writes no more than a
// few times the largest bitmap.
void write_rows_statement(Program& program) {
    ConfigState& config = program.config;
    const int32_t rows = std::min(evaluate_expression(program), kMostRows);
    skip_comma(config);
    const int32_t bytes = std::max(evaluate_expression(program), 0);
    const charstore::WorkingSet& ws = program.chars.ws;
    const uint32_t held = ws.bitmap.empty() ? 0 : std::min<uint32_t>(ws.dl, ws.bitmap.size());
    static constexpr char kDigits[] = "0123456789ABCDEF";
    LineBuffer text(program);
    for (int32_t r = 0; r < rows; ++r) {
        const uint64_t start = uint64_t(r) * uint64_t(bytes);
        const uint64_t end = std::min<uint64_t>(start + uint64_t(bytes), held);
        for (uint64_t i = start; i < end; ++i) {
            const uint8_t b = ws.bitmap.data()[i];
            text.push(kDigits[b >> 4]);
            text.push(kDigits[b & 15]);
        }
        text.push(static_cast<char>(kLineFeed));
    }
}

}  // namespace

void text_line_statement(Program& program, RunKind kind) {
    if (kind == RunKind::kOpening) return;
    ConfigState& config = program.config;
    const uint16_t letter = config.position;
    const bool reading = kind == RunKind::kReading;
    const TextLineForm& form = text_line_form(config, letter, reading);
    if (form.letter == 'L') {
        config.position = letter;
        if (reading) pass_line(program);
        return;
    }
    config.position = form.after_colon;
    if (!form.has_colon) return;
    switch (form.letter) {
        case 'W':
            if (reading) read_word_statement(program, form);
            return;
        case 'D':
        case 'N':
            reading ? read_numbers_statement(program, form, form.letter == 'D')
                    : write_numbers_statement(program, form, form.letter == 'D');
            return;
        case 'R': reading ? read_rows_statement(program) : write_rows_statement(program); return;
        default: return;
    }
}

}  // namespace config
