#include "frontends/common/cp437.h"

namespace frontends {

char32_t cp437_display(uint8_t byte) { return byte == 0 ? U' ' : cp437_to_unicode(byte); }

char32_t cell_display(platform::CellGlyph glyph) {
    if (platform::is_braille(glyph)) return glyph;
    return cp437_display(static_cast<uint8_t>(glyph));
}

std::optional<uint8_t> typed_key_from_unicode(char32_t code_point) {
    if (code_point < 0x80) return static_cast<uint8_t>(code_point);
    return platform::high_cp437_byte(code_point);
}

}  // namespace frontends
