#pragma once
// The text encodings of the data statements: numbers as hexadecimal, decimal and
// binary digits, and character data as raw bytes, hexadecimal pairs, binary digits
// or decimal numbers, in both directions.
//
// Readers take characters from the input channel. The first character a reader takes
// is always read; further ones only while the input is not exhausted (no byte of the
// file is left, or only a final end-of-file mark 1Ah). A character that ends a number
// (or, in character data, a byte) without belonging to it is given back, even when
// reading it used up the input: the next statement reads it again. H numbers are the
// exception: they give nothing back once the input is exhausted. Characters passed
// over before the first digit are not given back, so every reader moves on by at
// least one character and a loop of reads always reaches the end of the file.
#include <array>
#include <cstdint>
#include <string_view>

struct Program;

namespace config {

// A number's text as the data statements put it: at most 16 characters, kept in
// place so that a number written costs no allocation.
class NumberText {
public:
    static constexpr size_t kCapacity = 16;
    void push_back(char c) { bytes_[length_++] = c; }
    std::string_view view() const { return {bytes_.data(), length_}; }

private:
    std::array<char, kCapacity> bytes_;
    size_t length_ = 0;
};

// Formats of character data (the G statement's format letter).
enum class DataFormat : uint8_t { kRaw, kHex, kBinary, kDecimal, kComma, kNone };
DataFormat data_format(uint8_t letter);  // N H B D "C"; any other letter moves nothing

// Hexadecimal digits, at most `digits` of them (0 counts as 1), kept in 16 bits.
uint16_t read_hex_number(Program& program, int digits);
// A decimal number of at most extra_digits + 1 digits, in 32 bits that wrap.
int32_t read_decimal_number(Program& program, int extra_digits);
// Binary digits, at most extra_bits + 1 of them, kept in 16 bits.
uint16_t read_binary_number(Program& program, int extra_bits);
// The longest text Q reads.
inline constexpr size_t kMaxReadText = 127;
// Up to `maximum` characters (0 or above 127 means 127) until the terminator, which
// is given back and left out: into `text`, answering how many it holds.
size_t read_text(Program& program, uint8_t terminator, int32_t maximum,
                 std::array<char, kMaxReadText>& text);
// Fills bytes[0 .. length - 1] from the input in the format (raw bytes are taken as
// the input yields them; text formats stop when the input is exhausted).
void read_character_data(Program& program, DataFormat format, uint8_t* bytes, uint16_t length);

// The last `digits` characters of the four-digit hex word text (at most four).
NumberText hex_digits_text(uint16_t value, int digits);
// The value right-aligned in a field of `width` characters, cut to 12 characters.
NumberText decimal_field_text(int32_t value, int32_t width);
// The low `bits` bits (0 to 16) as "0" and "1", most significant first.
NumberText binary_digits_text(uint16_t value, int bits);
// Puts bytes[0 .. length - 1] through the output sink in the format.
void write_character_data(Program& program, DataFormat format, const uint8_t* bytes,
                          uint32_t length);

// Exchanges the bytes of each complete pair; an odd last byte stays.
void swap_byte_pairs(uint8_t* bytes, uint32_t length);
constexpr uint16_t swap_bytes(uint16_t value) {
    return static_cast<uint16_t>(value << 8 | value >> 8);
}

}  // namespace config
