#pragma once
// Checking a written font through FreeType, a reader that shares no code with the
// writers: every glyph of the font in memory is looked up by its codes in the file's
// character map and compared, image (the dots placed about the origin) and advance.
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/bitmap_font.h"

namespace codecs {

struct Verification {
    bool opened = false;          // FreeType read the file as a font with a bitmap strike
    std::string failure;          // why it could not, when not opened
    uint32_t compared = 0;        // code lookups compared
    std::vector<uint32_t> wrong;  // codes whose glyph differs or is missing, in code order
};

// Glyphs without a code point are not reachable and not compared; the file's strike
// is the one of the font's pixel size, else its first.
// `face` is the font's index in a collection (0 for a file of one font).
Verification verify_with_freetype(const std::string& path, const BitmapFont& font, long face = 0);

}  // namespace codecs
