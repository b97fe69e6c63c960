#pragma once
// Code page 437, the PC's character set, and its Unicode counterparts. The program
// keeps every text as CP437 bytes; the front ends show them as Unicode, and the file
// services translate Linux's UTF-8 names with the same table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The glyph a PC shows for a byte: 01h-1Fh are the smileys, arrows and symbols of
// the PC's character ROM, 7Fh the house, 0FFh the no-break space; 00h is U+0000.
char32_t cp437_to_unicode(uint8_t byte);
// The byte whose glyph is this code point (the inverse of cp437_to_unicode).
std::optional<uint8_t> unicode_to_cp437(char32_t code_point);
// The byte from 80h up whose glyph is this code point, or none: the characters a
// keyboard types, or a file name holds, beyond ASCII.
std::optional<uint8_t> high_cp437_byte(char32_t code_point);

// Appends the UTF-8 form of a code point (none for surrogates or above U+10FFFF).
void append_utf8(std::string& out, char32_t code_point);
// The same encoding for any value, surrogates too, so that a font's Unicode table is
// written back as it was read; from 10000h up, four bytes of the low 21 bits.
void append_extended_utf8(std::string& out, uint32_t value);
std::string cp437_to_utf8(std::span<const uint8_t> bytes);
// Decodes one UTF-8 sequence at text[pos] and moves pos past it; none (pos moved by
// one byte) for a malformed, overlong or surrogate sequence.
std::optional<char32_t> decode_utf8(std::string_view text, size_t& pos);

}  // namespace platform
