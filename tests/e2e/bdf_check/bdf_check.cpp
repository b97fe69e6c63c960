// Opens a BDF font with FreeType and prints what FreeType makes of it, for the
// end-to-end tests of configs/bdf.cfg:
//
//   glyphs COUNT
//   char CODE LEFT TOP WIDTH ROWS ADVANCE ROW ROW ...
//
// one "char" line per code of the font's character map, in code order; LEFT and
// TOP are FreeType's bitmap_left and bitmap_top, ADVANCE is in whole pixels, and
// each ROW is the row's dots as "0" and "1", the leftmost first (only the WIDTH
// dots of the row, so padding bits do not count). Exit status 1 when FreeType
// refuses the file or a glyph, 2 on wrong usage.
//
//   bdf_check --unicode FONT.bdf CODE...
//
// selects the font's Unicode character map instead and looks each code point
// up in it with FT_Get_Char_Index: a "char" line for each one found, in the
// order given, and "missing CODE" for each one the map does not find.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string row_dots(const FT_Bitmap& bitmap, unsigned row) {
    std::string dots;
    const unsigned char* bytes = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x)
        dots += (bytes[x / 8] >> (7 - x % 8)) & 1 ? '1' : '0';
    return dots;
}

bool print_glyph(FT_Face face, FT_ULong code, FT_UInt index) {
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) {
        std::fprintf(stderr, "glyph of code %lu does not load\n", code);
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        std::fprintf(stderr, "glyph of code %lu is no monochrome bitmap\n", code);
        return false;
    }
    std::printf("char %lu %d %d %u %u %ld", code, slot->bitmap_left, slot->bitmap_top,
                slot->bitmap.width, slot->bitmap.rows, static_cast<long>(slot->advance.x / 64));
    for (unsigned row = 0; row < slot->bitmap.rows; ++row)
        std::printf(" %s", row_dots(slot->bitmap, row).c_str());
    std::printf("\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool unicode = argc >= 3 && std::strcmp(argv[1], "--unicode") == 0;
    if (argc != 2 && !unicode) {
        std::fprintf(stderr,
                     "usage: bdf_check FONT.bdf\n       bdf_check --unicode FONT.bdf CODE...\n");
        return 2;
    }
    const char* path = argv[unicode ? 2 : 1];
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return 1;
    FT_Face face = nullptr;
    FT_Error error = FT_New_Face(library, path, 0, &face);
    if (error != 0) {
        std::fprintf(stderr, "FreeType cannot open %s: error %d\n", path, error);
        FT_Done_FreeType(library);
        return 1;
    }
    bool ok = face->num_fixed_sizes > 0 && FT_Select_Size(face, 0) == 0;
    if (ok && unicode) {
        ok = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
        if (!ok) std::fprintf(stderr, "no Unicode character map\n");
    } else if (ok && face->charmap == nullptr && face->num_charmaps > 0) {
        ok = FT_Set_Charmap(face, face->charmaps[0]) == 0;
    }
    if (!ok) std::fprintf(stderr, "no bitmap strike or character map\n");
    std::printf("glyphs %ld\n", static_cast<long>(face->num_glyphs));
    if (unicode) {
        for (int i = 3; ok && i < argc; ++i) {
            const FT_ULong code = std::strtoul(argv[i], nullptr, 10);
            const FT_UInt found = FT_Get_Char_Index(face, code);
            if (found == 0) {
                std::printf("missing %lu\n", code);
            } else {
                ok = print_glyph(face, code, found);
            }
        }
    }
    FT_UInt index = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &index); ok && !unicode && index != 0;
         code = FT_Get_Next_Char(face, code, &index))
        ok = print_glyph(face, code, index);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok ? 0 : 1;
}
