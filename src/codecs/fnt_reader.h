#pragma once
// Reading Windows bitmap fonts: a .fnt file (a FONT resource of version 2 or 3), and
// the FONT resources of a .fon file (a 16-bit NE executable). Every offset and size
// in the file is checked before it is used; a file cut short, or whose resources or
// glyphs lie outside it, is refused with a line saying so.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codecs/bitmap_font.h"

namespace codecs {

inline constexpr size_t kMaxFntBytes = 16u << 20;

struct FntRead {
    std::vector<BitmapFont> fonts;  // one for a .fnt; each FONT resource of a .fon
    std::string refusal;            // empty when at least one font was read
    bool ok() const { return refusal.empty(); }
};

// Each glyph has its byte as its code and the code point the font's character set
// gives that byte (none for the symbol set and bytes its code page leaves undefined);
// glyphs are as wide as the font says, as high as the font, the ascent above the
// baseline. The face name is the family, the weight and italic flag the style.
FntRead read_windows_fonts(std::span<const uint8_t> file);

}  // namespace codecs
