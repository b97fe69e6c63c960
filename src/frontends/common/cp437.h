#pragma once
// The CP437 map as the front ends use it: the platform's table, plus how a cell is
// shown and which key a typed character stands for.
#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "platform/graphics.h"

namespace frontends {

using platform::append_utf8;
using platform::cp437_to_unicode;
using platform::cp437_to_utf8;
using platform::decode_utf8;
using platform::unicode_to_cp437;

// The glyph of a cell: as cp437_to_unicode, but 00h shows as a blank.
char32_t cp437_display(uint8_t byte);
// The glyph of a text adaptor cell: a braille pattern as itself, a byte as above.
char32_t cell_display(platform::CellGlyph glyph);
// The key a typed character stands for: ASCII (controls included) as itself, other
// characters as their CP437 byte from 80h up when the code page has them, else none.
// The glyphs of 01h-1Fh and 7Fh are not typed as control keys.
std::optional<uint8_t> typed_key_from_unicode(char32_t code_point);

}  // namespace frontends
