#include "codecs/freetype_check.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <set>
#include <utility>

namespace codecs {

namespace {

using Dots = std::set<std::pair<int32_t, int32_t>>;  // (x right of origin, y above baseline)

Dots dots_of(const BitmapGlyph& g) {
    Dots dots;
    for (uint32_t y = 0; y < g.height; ++y)
        for (uint32_t x = 0; x < g.width; ++x)
            if (g.dot(x, y))
                dots.emplace(g.x_offset + int32_t(x),
                             g.y_offset + int32_t(g.height) - 1 - int32_t(y));
    return dots;
}

Dots dots_of(const FT_GlyphSlot slot) {
    Dots dots;
    const FT_Bitmap& b = slot->bitmap;
    for (unsigned y = 0; y < b.rows; ++y) {
        const unsigned char* row = b.buffer + long(y) * b.pitch;
        for (unsigned x = 0; x < b.width; ++x) {
            const bool set = b.pixel_mode == FT_PIXEL_MODE_MONO
                                 ? (row[x / 8] >> (7 - x % 8) & 1) != 0
                                 : row[x] >= 128;
            if (set)
                dots.emplace(slot->bitmap_left + int32_t(x), slot->bitmap_top - 1 - int32_t(y));
        }
    }
    return dots;
}

struct Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

// The strike of the font's size, else the first; a font of outlines only is set to
// the pixel size.
bool choose_size(FT_Face face, uint16_t pixel_size) {
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (face->available_sizes[i].height == pixel_size ||
            face->available_sizes[i].y_ppem / 64 == pixel_size)
            return FT_Select_Size(face, i) == 0;
    if (face->num_fixed_sizes > 0) return FT_Select_Size(face, 0) == 0;
    return FT_Set_Pixel_Sizes(face, 0, pixel_size) == 0;
}

bool same_glyph(FT_Face face, FT_UInt index, const Dots& want, int32_t advance) {
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING) != 0)
        return false;
    const int32_t got_advance = int32_t((face->glyph->advance.x + 32) / 64);
    return got_advance == advance && dots_of(face->glyph) == want;
}

}  // namespace

Verification verify_with_freetype(const std::string& path, const BitmapFont& font, long face) {
    Verification v;
    Library ft;
    if (FT_Init_FreeType(&ft.library) != 0 ||
        FT_New_Face(ft.library, path.c_str(), face, &ft.face) != 0) {
        v.failure = "FreeType does not read the file as a font.";
        return v;
    }
    if (!choose_size(ft.face, font.pixel_size)) {
        v.failure = "FreeType finds no size of the font to load.";
        return v;
    }
    if (FT_Select_Charmap(ft.face, FT_ENCODING_UNICODE) != 0 && ft.face->num_charmaps > 0)
        FT_Set_Charmap(ft.face, ft.face->charmaps[0]);
    v.opened = true;
    std::set<uint32_t> wrong;
    for (const BitmapGlyph& g : font.glyphs) {
        const Dots want = dots_of(g);
        for (uint32_t code : g.unicode) {
            ++v.compared;
            const FT_UInt index = FT_Get_Char_Index(ft.face, code);
            if (index == 0 || !same_glyph(ft.face, index, want, g.advance)) wrong.insert(code);
        }
    }
    v.wrong.assign(wrong.begin(), wrong.end());
    return v;
}

}  // namespace codecs
