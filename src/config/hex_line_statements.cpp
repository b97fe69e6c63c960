#include "config/hex_line_statements.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "charstore/character_table.h"
#include "charstore/code_table.h"
#include "config/statements.h"
#include "config/variables.h"
#include "state/program.h"
#include "streams/channels.h"

namespace config {

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

constexpr uint8_t kNotADigit = 0xFF;

// The value of each byte as a hexadecimal digit, kNotADigit for the others.
constexpr std::array<uint8_t, 256> digit_values() {
    std::array<uint8_t, 256> values{};
    for (size_t c = 0; c < values.size(); ++c) values[c] = kNotADigit;
    for (uint8_t d = 0; d < 10; ++d) values['0' + d] = d;
    for (uint8_t d = 0; d < 6; ++d) {
        values['A' + d] = static_cast<uint8_t>(10 + d);
        values['a' + d] = static_cast<uint8_t>(10 + d);
    }
    return values;
}
constexpr std::array<uint8_t, 256> kDigitValue = digit_values();

bool is_hex_digit(uint8_t c) { return kDigitValue[c] != kNotADigit; }

// The bytes of the current bitmap that the statement may fill: from the offset, at
// most `length` (the rest of the bitmap when none is given).
struct LineTarget {
    uint32_t offset = 0;
    uint32_t length = 0;
};

// `length` -1: none given.
LineTarget target_in_bitmap(int32_t offset, int32_t length, uint32_t bitmap_bytes) {
    if (offset < 0 || static_cast<uint32_t>(offset) >= bitmap_bytes) return {0, 0};
    uint32_t space = bitmap_bytes - static_cast<uint32_t>(offset);
    if (length >= 0 && static_cast<uint32_t>(length) < space) space = static_cast<uint32_t>(length);
    return {static_cast<uint32_t>(offset), space};
}

LineTarget line_target(const CharacterDataForm& form, uint32_t bitmap_bytes) {
    const int32_t length = !form.has_length ? -1 : std::max(form.length, 0);
    return target_in_bitmap(form.offset, length, bitmap_bytes);
}

// A row of BDF: a digit first, then a digit or the line end. The input stays where
// it was.
bool line_is_row(Program& program) {
    if (streams::input_exhausted(program)) return false;
    const int32_t start = streams::input_position(program);
    const uint8_t first = streams::read_input_byte(program);
    const uint8_t second = streams::read_input_byte(program);
    streams::seek_input(program, start);
    return is_hex_digit(first) &&
           (is_hex_digit(second) || second == kLineFeed || second == kCarriageReturn);
}

// The digits of a line into bytes[0 .. length - 1], as G with format H reads them:
// anything else between bytes is passed over, a digit without a second is the high
// half of its byte, and the digits beyond the bytes are passed over too.
struct LineDigits {
    uint8_t* bytes;
    uint32_t length;
    uint32_t stored = 0;
    bool high_pending = false;
    uint8_t high = 0;

    void take(uint8_t c) {
        if (stored >= length) return;
        if (is_hex_digit(c)) {
            if (high_pending) {
                bytes[stored++] = static_cast<uint8_t>(high | kDigitValue[c]);
                high_pending = false;
            } else {
                high = static_cast<uint8_t>(kDigitValue[c] << 4);
                high_pending = true;
            }
        } else if (high_pending) {
            bytes[stored++] = high;  // "A," gives A0h
            high_pending = false;
        }
    }
    // take() for each of the n bytes, two digits at a time where they make a byte.
    void take_all(const uint8_t* p, size_t n) {
        size_t i = 0;
        while (i < n && stored < length) {
            if (!high_pending && i + 1 < n) {
                const uint8_t high_digit = kDigitValue[p[i]], low_digit = kDigitValue[p[i + 1]];
                if ((high_digit | low_digit) < 16) {
                    bytes[stored++] = static_cast<uint8_t>(high_digit << 4 | low_digit);
                    i += 2;
                    continue;
                }
            }
            take(p[i++]);
        }
    }
    uint32_t finish() {
        if (high_pending && stored < length) bytes[stored++] = high;
        return stored;
    }
};

// Reads the rest of the line and its line feed (or the rest of the data) into
// `digits`: the bytes the buffer holds are scanned in place, a byte at a time only
// where the buffer must be filled again.
void read_line(Program& program, LineDigits& digits) {
    for (;;) {
        const std::span<const uint8_t> ahead = streams::input_bytes_at_hand(program);
        if (ahead.empty()) {
            if (streams::input_exhausted(program)) return;
            const uint8_t c = streams::read_input_byte(program);
            if (c == kLineFeed) return;
            digits.take(c);
            continue;
        }
        const int32_t at = streams::input_position(program);
        const auto* end =
            static_cast<const uint8_t*>(std::memchr(ahead.data(), kLineFeed, ahead.size()));
        const size_t n = end != nullptr ? static_cast<size_t>(end - ahead.data()) : ahead.size();
        digits.take_all(ahead.data(), n);
        if (end != nullptr) {
            streams::seek_input(program, at + static_cast<int32_t>(n) + 1);
            return;
        }
        streams::seek_input(program, at + static_cast<int32_t>(n));
    }
}

// DC of the current character: offset + the bytes the line gave, as G sets it, in
// the working set and the DC variable.
void note_data_count(Program& program, uint32_t count) {
    program.chars.ws.dc = static_cast<uint16_t>(count);
    program.config.numeric[kSlotDC].value = static_cast<int32_t>(count);
}

// The working set's DC into the header of the current character's record.
void store_data_count(Program& program) {
    charstore::CharStore& store = program.chars;
    charstore::CharacterEntry* entry =
        charstore::find_entry(store.table, charstore::current_code(store.ws));
    if (entry == nullptr || !store.ws.bitmap.is_of(entry->record)) return;
    charstore::RecordHeader header = charstore::read_header(*entry);
    header.dc = store.ws.dc;
    charstore::write_header(*entry, header);
}

void set_data_count(Program& program, uint32_t count) {
    note_data_count(program, count);
    store_data_count(program);
}

// The rows of read_hex_rows, their data counts noted; true when any row was read
// into the bitmap.
bool read_rows_into_bitmap(Program& program, uint32_t rows, int32_t bytes_per_row) {
    charstore::WorkingSet& ws = program.chars.ws;
    const uint32_t bitmap_bytes = ws.bitmap.size();
    const int32_t length = std::max(bytes_per_row, 0);
    bool noted = false;
    for (uint32_t r = 0; r < rows; ++r) {
        if (!line_is_row(program)) return noted;
        const auto offset = static_cast<int32_t>(r * static_cast<uint32_t>(length));
        const LineTarget target = target_in_bitmap(offset, length, bitmap_bytes);
        LineDigits digits{bitmap_bytes == 0 ? nullptr : ws.bitmap.data() + target.offset,
                          target.length};
        read_line(program, digits);
        const uint32_t stored = digits.finish();
        if (bitmap_bytes != 0) {
            note_data_count(program, target.offset + stored);
            noted = true;
        }
        // DC at or below the row's first byte: the row lay beyond the bitmap.
        if (program.config.numeric[kSlotDC].value <= offset) return noted;
    }
    return noted;
}

}  // namespace

void read_hex_line(Program& program, bool rows_only, const CharacterDataForm& form) {
    charstore::WorkingSet& ws = program.chars.ws;
    const uint32_t bitmap_bytes = ws.bitmap.size();
    const LineTarget target = line_target(form, bitmap_bytes);
    if (rows_only && !line_is_row(program)) return;
    LineDigits digits{bitmap_bytes == 0 ? nullptr : ws.bitmap.data() + target.offset,
                      target.length};
    read_line(program, digits);
    const uint32_t stored = digits.finish();
    if (bitmap_bytes != 0) set_data_count(program, target.offset + stored);
}

void read_hex_rows(Program& program, uint32_t rows, int32_t bytes_per_row) {
    // The record's header takes the final count once, not a write a row.
    if (read_rows_into_bitmap(program, rows, bytes_per_row)) store_data_count(program);
}

void read_hex_line_statement(Program& program) {
    ConfigState& config = program.config;
    const bool rows_only = char_at(config, config.position + 1u) == 'R';
    CharacterDataForm form;
    take_offset_and_length(program, form);
    read_hex_line(program, rows_only, form);
}

}  // namespace config
