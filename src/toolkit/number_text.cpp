#include "toolkit/number_text.h"

#include "platform/ascii.h"
#include "state/program.h"

namespace toolkit {

namespace {

constexpr size_t kMaxText = 79;

char hex_digit(unsigned group) { return static_cast<char>('0' + group + (group > 9 ? 7 : 0)); }

}  // namespace

std::string trim_blanks(std::string_view text) {
    text = text.substr(0, kMaxText);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// HD 1 shows two hex digits; every other HD value (0, or another value a configuration
// may have set) shows decimal, so a code is always readable.
std::string code_text(const Program& program, uint16_t value) {
    if (program.settings.hd == 1) return hex_byte_text(static_cast<uint8_t>(value & 0xFF));
    std::string text = std::to_string(value);
    if (text.size() > 4) text.resize(4);
    return text;
}

std::string hex_byte_text(uint8_t value) {
    return {hex_digit(value >> 4), hex_digit(value & 0x0F)};
}

std::string hex_word_text(uint16_t value) {
    return hex_byte_text(static_cast<uint8_t>(value >> 8)) +
           hex_byte_text(static_cast<uint8_t>(value & 0xFF));
}

uint8_t hex_pair_value(char high, char low) {
    // Not a validation: non-digits give some byte, as callers only pass what they took.
    auto adjust = [](char c) {
        const unsigned u = static_cast<uint8_t>(platform::ascii_upper(c));
        return u > '9' ? u - 7 : u;
    };
    return static_cast<uint8_t>((adjust(high) * 16 + adjust(low) % 16) % 256);
}

}  // namespace toolkit
