#include "config/encodings.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <span>
#include <utility>

#include "state/program.h"
#include "streams/channels.h"
#include "streams/output_sink.h"

namespace config {

namespace {

bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
bool is_bit(uint8_t c) { return c == '0' || c == '1'; }
bool is_hex_digit(uint8_t c) {
    return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// A digit above "9" counts its upper-case code - 55.
uint32_t hex_digit_value(uint8_t c) {
    if (is_digit(c)) return c - '0';
    // Clearing bit 20h folds lower case onto upper case: "b" is 62h, becomes 42h (66), and 66 - 55
    // gives 11. The caller must have checked the character with is_hex_digit.
    return static_cast<uint32_t>((c & ~0x20u) - 55u);
}

// Characters of one reader: the first is always read, later ones only while the
// input is not exhausted. The bytes the input buffer holds are read in place and
// passed in one step when the reader is done (or must go to the channel for more):
// the same bytes, positions and status as a read_input_byte per character.
class TextReader {
public:
    explicit TextReader(Program& program) : program_(program) {}
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    ~TextReader() { settle(); }

    bool next(uint8_t& c) {
        if (taken_ < at_hand_.size()) {
            c = at_hand_[taken_++];
            first_ = false;
            return true;
        }
        settle();
        if (!first_ && streams::input_exhausted(program_)) return false;
        first_ = false;
        c = streams::read_input_byte(program_);
        at_hand_ = streams::input_bytes_at_hand(program_);
        return true;
    }
    // The character read last is read again by the next reader.
    void give_back() {
        if (taken_ > 0) {
            --taken_;
            gave_back_ = true;  // a seek back, which sets the status to 0
            return;
        }
        settle();
        streams::seek_input(program_, streams::input_position(program_) - 1);
    }
    bool exhausted() {
        if (taken_ < at_hand_.size()) return false;  // bytes at hand are data
        settle();
        return streams::input_exhausted(program_);
    }

private:
    // Moves the input past the bytes taken in place.
    void settle() {
        if (gave_back_) {
            streams::seek_input(program_,
                                streams::input_position(program_) + static_cast<int32_t>(taken_));
        } else {
            streams::pass_input_at_hand(program_, taken_);
        }
        at_hand_ = {};
        taken_ = 0;
        gave_back_ = false;
    }

    Program& program_;
    std::span<const uint8_t> at_hand_;
    size_t taken_ = 0;
    bool first_ = true;
    bool gave_back_ = false;
};

// Reads until a character that passes `accept`; false when the input ran out first.
template <typename Accept>
bool find_first(TextReader& reader, uint8_t& c, Accept accept) {
    if (!reader.next(c)) return false;
    while (!accept(c)) {
        if (!reader.next(c)) return false;
    }
    return true;
}

// Collects the text of character data for the sink and puts it in pieces a put can
// take: a piece goes once 4096 bytes or more are collected, and the rest at the end.
class SinkText {
public:
    static constexpr size_t kLongestPiece = 8;  // a byte's text: eight binary digits

    explicit SinkText(Program& program) : program_(program) {}
    // Writes the text of each byte (encode(byte, index, piece) writes at most
    // kLongestPiece bytes at piece and answers how many) straight into the buffer.
    template <typename Encode>
    void add_each_byte(const uint8_t* bytes, uint32_t length, Encode encode) {
        size_t count = count_;  // kept apart from the member while the loop runs
        for (uint32_t i = 0; i < length; ++i) {
            count += encode(bytes[i], i, pending_.data() + count);
            if (count >= kPieceSize) {
                count_ = count;
                flush();
                count = 0;
            }
        }
        count_ = count;
    }
    void flush() {
        streams::put(program_, pending_.data(), static_cast<uint16_t>(count_));
        count_ = 0;
    }

private:
    static constexpr size_t kPieceSize = 4096;
    Program& program_;
    std::array<uint8_t, kPieceSize + kLongestPiece> pending_;
    size_t count_ = 0;
};

void read_hex_data(Program& program, uint8_t* bytes, uint16_t length) {
    TextReader reader{program};
    uint16_t stored = 0;
    uint8_t c = 0;
    while (stored < length) {
        // Separators before a high digit are skipped here, including one given back below. With
        // room for two bytes, "4A,B" stores 4Ah, passes the comma, and stores B0h when the input
        // ends after "B". Bytes not reached keep their old contents.
        if (!find_first(reader, c, is_hex_digit)) return;
        uint32_t high = hex_digit_value(c) << 4;
        if (!reader.next(c)) {
            bytes[stored++] = static_cast<uint8_t>(high);
            return;
        }
        if (is_hex_digit(c)) {
            bytes[stored++] = static_cast<uint8_t>(high | hex_digit_value(c));
        } else {
            bytes[stored++] = static_cast<uint8_t>(high);  // "A," gives A0h
            reader.give_back();
        }
    }
}

// Decimal numbers separated by any other character; every separator stores the
// number before it, so two in a row store a 0.
void read_decimal_data(Program& program, uint8_t* bytes, uint16_t length) {
    // Without this return, a request for no bytes would still consume input in find_first.
    if (length == 0) return;
    TextReader reader{program};
    uint8_t c = 0;
    // Separators before the first digit store nothing; only those after it count as ending a
    // number.
    if (!find_first(reader, c, is_digit)) return;
    uint8_t number = static_cast<uint8_t>(c - '0');
    bool digits_pending = true;
    uint16_t stored = 0;
    while (stored < length) {
        // With room to spare, "12,,7" stores 12, 0 and then 7 here. After a trailing separator, as
        // in "5,", digits_pending is false and no extra 0 is added.
        if (!reader.next(c)) {
            // Exhausted: the number being read is the last byte.
            if (digits_pending) bytes[stored++] = number;
            break;
        }
        if (is_digit(c)) {
            // The number is kept modulo 256, so "300" becomes 44.
            number = static_cast<uint8_t>(number * 10 + (c - '0'));
            digits_pending = true;
        } else {
            bytes[stored++] = number;
            number = 0;
            digits_pending = false;
        }
    }
    // The separator after the last byte is read again, also when it ended the input.
    if (!is_digit(c)) reader.give_back();
}

// Eight binary digits a byte. A short byte ended by another character is filled with
// 0 bits on the right and that character is read again; such a character at the
// start of a byte is a 0 byte of its own.
void read_binary_data(Program& program, uint8_t* bytes, uint16_t length) {
    TextReader reader{program};
    uint16_t stored = 0;
    uint32_t value = 0;
    int bits = 0;
    uint8_t c = 0;
    while (stored < length) {
        if (!reader.next(c)) {
            // Left-aligns the bits gathered so far: "101" is 5, shifted by 5 to give A0h.
            if (bits > 0) bytes[stored] = static_cast<uint8_t>(value << (8 - bits));
            return;
        }
        if (is_bit(c)) {
            value = value * 2 + (c - '0');
            if (++bits == 8) {
                bytes[stored++] = static_cast<uint8_t>(value);
                value = 0;
                bits = 0;
            }
        } else if (bits > 0) {
            bytes[stored++] = static_cast<uint8_t>(value << (8 - bits));
            value = 0;
            bits = 0;
            // The character given back is met again with no bits gathered and then stores its own
            // 0 byte if there is room: "101,1" gives A0h, 00h and, at the end of the input, 80h.
            reader.give_back();
        } else {
            bytes[stored++] = 0;
        }
    }
}

}  // namespace

DataFormat data_format(uint8_t letter) {
    switch (letter) {
        case 'N': return DataFormat::kRaw;
        case 'H': return DataFormat::kHex;
        case 'B': return DataFormat::kBinary;
        case 'D': return DataFormat::kDecimal;
        case 'C': return DataFormat::kComma;
        default: return DataFormat::kNone;
    }
}

uint16_t read_hex_number(Program& program, int digits) {
    TextReader reader{program};
    uint8_t c = 0;
    if (!find_first(reader, c, is_hex_digit)) return 0;
    int limit = std::max(digits, 1);
    uint32_t value = 0;
    for (int count = 1;; ++count) {
        // Only the last four digits survive the mask: "12345" read with five digits allowed gives
        // 2345h.
        value = (value * 16 + hex_digit_value(c)) & 0xFFFFu;
        // The count is tested before reading, so nothing beyond the last permitted digit is
        // consumed.
        if (count >= limit || !reader.next(c)) break;
        if (!is_hex_digit(c)) {
            if (!reader.exhausted()) reader.give_back();
            break;
        }
    }
    return static_cast<uint16_t>(value);
}

int32_t read_decimal_number(Program& program, int extra_digits) {
    TextReader reader{program};
    uint8_t c = 0;
    if (!find_first(reader, c, is_digit)) return 0;
    uint32_t value = c - '0';
    // Zero or a negative extra_digits leaves just the digit already found.
    for (int i = 0; i < extra_digits; ++i) {
        if (!reader.next(c)) break;
        if (!is_digit(c)) {
            reader.give_back();
            break;
        }
        // Unsigned arithmetic makes the wrap well defined; "4294967295" with nine extra digits is
        // returned as -1.
        value = value * 10u + (c - '0');
    }
    return static_cast<int32_t>(value);
}

uint16_t read_binary_number(Program& program, int extra_bits) {
    TextReader reader{program};
    uint8_t c = 0;
    if (!find_first(reader, c, is_bit)) return 0;
    uint32_t value = c - '0';
    for (int i = 0; i < extra_bits; ++i) {
        if (!reader.next(c)) break;
        if (!is_bit(c)) {
            reader.give_back();
            break;
        }
        value = (value * 2 + (c - '0')) & 0xFFFFu;
    }
    return static_cast<uint16_t>(value);
}

size_t read_text(Program& program, uint8_t terminator, int32_t maximum,
                 std::array<char, kMaxReadText>& text) {
    const size_t limit = maximum >= 1 && static_cast<size_t>(maximum) <= kMaxReadText
                             ? static_cast<size_t>(maximum)
                             : kMaxReadText;
    // Every character is read, exhausted input or not; the terminator is read again.
    size_t count = 0;
    while (count < limit) {
        const std::span<const uint8_t> ahead = streams::input_bytes_at_hand(program);
        const size_t scan = std::min(ahead.size(), limit - count);
        if (scan == 0) {
            const uint8_t c = streams::read_input_byte(program);
            if (c == terminator) {
                streams::seek_input(program, streams::input_position(program) - 1);
                break;
            }
            text[count++] = static_cast<char>(c);
            continue;
        }
        const auto* found =
            static_cast<const uint8_t*>(std::memchr(ahead.data(), terminator, scan));
        const size_t piece = found ? static_cast<size_t>(found - ahead.data()) : scan;
        std::memcpy(text.data() + count, ahead.data(), piece);
        count += piece;
        if (found) {
            // The terminator as read and given back: a seek, which sets the status to 0.
            streams::seek_input(program,
                                streams::input_position(program) + static_cast<int32_t>(piece));
            break;
        }
        streams::pass_input_at_hand(program, piece);
    }
    return count;
}

void read_character_data(Program& program, DataFormat format, uint8_t* bytes, uint16_t length) {
    switch (format) {
        case DataFormat::kRaw: streams::read_input(program, bytes, length); break;
        case DataFormat::kHex: read_hex_data(program, bytes, length); break;
        case DataFormat::kBinary: read_binary_data(program, bytes, length); break;
        // Both formats read alike because any non-digit separates numbers; they differ only when
        // written.
        case DataFormat::kDecimal:
        case DataFormat::kComma: read_decimal_data(program, bytes, length); break;
        case DataFormat::kNone: break;
    }
}

NumberText hex_digits_text(uint16_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    NumberText text;
    for (int digit = std::clamp(digits, 0, 4) - 1; digit >= 0; --digit)
        text.push_back(kDigits[(value >> (4 * digit)) & 15]);
    return text;
}

NumberText decimal_field_text(int32_t value, int32_t width) {
    constexpr int64_t kCut = 12;
    std::array<char, 12> number{};  // "-2147483648" is the longest
    const auto [end, error] = std::to_chars(number.data(), number.data() + number.size(), value);
    const auto digits = static_cast<int64_t>(end - number.data());
    const int64_t pad = std::min(std::max<int64_t>(0, int64_t{width} - digits), kCut);
    NumberText text;
    for (int64_t i = 0; i < pad; ++i) text.push_back(' ');
    for (int64_t i = 0; i < std::min(digits, kCut - pad); ++i)
        text.push_back(number[static_cast<size_t>(i)]);
    return text;
}

NumberText binary_digits_text(uint16_t value, int bits) {
    NumberText text;
    for (int bit = std::clamp(bits, 0, 16) - 1; bit >= 0; --bit)
        text.push_back((value >> bit) & 1 ? '1' : '0');
    return text;
}

void write_character_data(Program& program, DataFormat format, const uint8_t* bytes,
                          uint32_t length) {
    if (format == DataFormat::kNone || length == 0) return;
    if (format == DataFormat::kRaw) {
        for (uint32_t done = 0; done < length;) {
            uint32_t piece = std::min<uint32_t>(length - done, 0xFFFF);
            streams::put(program, bytes + done, static_cast<uint16_t>(piece));
            done += piece;
        }
        return;
    }
    SinkText sink{program};
    switch (format) {
        case DataFormat::kHex:
            sink.add_each_byte(bytes, length, [](uint8_t b, uint32_t, uint8_t* piece) {
                static constexpr char kDigits[] = "0123456789ABCDEF";
                piece[0] = kDigits[b >> 4];
                piece[1] = kDigits[b & 15];
                return size_t{2};
            });
            break;
        case DataFormat::kBinary:
            sink.add_each_byte(bytes, length, [](uint8_t b, uint32_t, uint8_t* piece) {
                for (int bit = 7; bit >= 0; --bit) *piece++ = (b >> bit) & 1 ? '1' : '0';
                return size_t{8};
            });
            break;
        default: {
            const uint8_t separator = format == DataFormat::kDecimal ? ' ' : ',';
            sink.add_each_byte(bytes, length, [&](uint8_t b, uint32_t i, uint8_t* piece) {
                size_t n = 0;
                if (b >= 100) piece[n++] = static_cast<uint8_t>('0' + b / 100);
                if (b >= 10) piece[n++] = static_cast<uint8_t>('0' + b / 10 % 10);
                piece[n++] = static_cast<uint8_t>('0' + b % 10);
                if (i + 1 < length) piece[n++] = separator;
                return n;
            });
            break;
        }
    }
    sink.flush();
}

void swap_byte_pairs(uint8_t* bytes, uint32_t length) {
    // Comparing i + 1 with length, rather than i with length - 1, keeps a length of 0 from
    // wrapping around.
    for (uint32_t i = 0; i + 1 < length; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

}  // namespace config
