// The Windows font reader on every .fon that Debian's fonts-wine ships, each font
// of each file compared glyph for glyph with what FreeType's Windows font driver
// loads of it; and fnt.cfg loading one into the store through `quillon convert`.
// Fixtures made from the format's description, and the refusals, are in
// tests/codecs/fnt_reader_test.cpp.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "codecs/fnt_reader.h"
#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

const char* const kWineFonts = "/usr/share/wine/fonts";

using Dots = std::set<std::pair<int, int>>;

Dots our_dots(const codecs::BitmapGlyph& g) {
    Dots dots;
    for (uint32_t y = 0; y < g.height; ++y)
        for (uint32_t x = 0; x < g.width; ++x)
            if (g.dot(x, y))
                dots.emplace(g.x_offset + int(x), g.y_offset + int(g.height) - 1 - int(y));
    return dots;
}

Dots freetype_dots(FT_GlyphSlot slot) {
    Dots dots;
    for (unsigned y = 0; y < slot->bitmap.rows; ++y)
        for (unsigned x = 0; x < slot->bitmap.width; ++x)
            if (slot->bitmap.buffer[long(y) * slot->bitmap.pitch + x / 8] >> (7 - x % 8) & 1)
                dots.emplace(slot->bitmap_left + int(x), slot->bitmap_top - 1 - int(y));
    return dots;
}

// What differs between font `index` of the file as we read it and as FreeType does.
std::string compare_with_freetype(const std::string& path, long index,
                                  const codecs::BitmapFont& ours) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return "no FreeType";
    std::string failure;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) {
        failure = "FreeType does not open font " + std::to_string(index);
    } else if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0 ||
               face->num_charmaps < 1 || FT_Set_Charmap(face, face->charmaps[0]) != 0) {
        failure = "FreeType finds no strike or character map";
    } else if (face->family_name == nullptr || ours.family != face->family_name) {
        failure = "family " + ours.family;
    }
    for (const codecs::BitmapGlyph& g : ours.glyphs) {
        if (!failure.empty()) break;
        const FT_UInt glyph = FT_Get_Char_Index(face, g.code);
        const bool loaded = glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0;
        // FreeType loads no glyph of width 0 (the Hebrew fonts' direction marks).
        if (!loaded && g.width == 0) continue;
        if (!loaded) {
            failure = "FreeType has no glyph of byte " + std::to_string(g.code);
        } else if (face->glyph->advance.x / 64 != g.advance ||
                   freetype_dots(face->glyph) != our_dots(g)) {
            failure = "byte " + std::to_string(g.code) + " differs";
        }
    }
    if (face != nullptr) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return failure;
}

TEST(WineFonts, EveryFontOfEveryFonFileReadsAsFreeTypeLoadsIt) {
    if (!fs::exists(kWineFonts)) GTEST_SKIP() << "fonts-wine not installed";
    size_t files = 0, fonts = 0;
    for (const auto& entry : fs::directory_iterator(kWineFonts)) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".fon") continue;
        const codecs::FntRead read = codecs::read_windows_fonts(configtest::read_bytes(path));
        ASSERT_TRUE(read.ok()) << path << ": " << read.refusal;
        ++files;
        for (size_t i = 0; i < read.fonts.size(); ++i, ++fonts) {
            EXPECT_EQ(compare_with_freetype(path, long(i), read.fonts[i]), "")
                << path << " font " << i;
            EXPECT_GT(read.fonts[i].glyphs.size(), 0u);
        }
    }
    if (files == 0) GTEST_SKIP() << "no .fon files";
    EXPECT_GT(fonts, files) << "most .fon files hold several sizes";
}

// fnt.cfg loads the font WF names into the store; saved as BDF it is, glyph for
// glyph, what the reader gives, with each byte's code point of code page 1252.
TEST(WineFonts, FntCfgLoadsTheFontWfNamesWithItsCodePage) {
    const std::string fon = std::string(kWineFonts) + "/vgasys.fon";
    if (!fs::exists(fon)) GTEST_SKIP() << fon << " not installed";
    const codecs::FntRead read = codecs::read_windows_fonts(configtest::read_bytes(fon));
    ASSERT_TRUE(read.ok());
    testsupport::TempDir dir;
    const char* path = std::getenv("PATH");
    testsupport::BinaryRun run;
    run.args = {"convert", "--verify", "--from", "fnt.cfg", fon, "--to", "bdf.cfg", "vgasys.bdf"};
    run.working_directory = dir.path();
    run.environment = {
        {"PATH", std::string(QUILLON_SOURCE_DIR) + "/configs:" + (path ? path : "")}};
    const testsupport::BinaryResult result = testsupport::run_binary(run);
    ASSERT_EQ(result.exit_status, 0) << result.err;
    const std::string bdf = testsupport::read_file_text(dir.file("vgasys.bdf"));
    EXPECT_NE(bdf.find("FONT_ASCENT " + std::to_string(read.fonts[0].ascent) + "\n"),
              std::string::npos);
    EXPECT_NE(bdf.find("ENCODING 8364\n"), std::string::npos)
        << "byte 80h is the euro sign in 1252";
    EXPECT_EQ(bdf.find("ENCODING 128\n"), std::string::npos);
    // The manual's example: the font as OpenType, checked through FreeType.
    run.args = {"convert", "--verify", "--from", "fnt.cfg", fon, "--to", "otb.cfg", "vgasys.otb"};
    const testsupport::BinaryResult otb = testsupport::run_binary(run);
    EXPECT_EQ(otb.exit_status, 0) << otb.err;
    // A WF beyond the fonts of the file is refused and nothing is written.
    if (!configtest::copy_configuration("fnt.cfg", dir.file("fnt99.cfg"), {"A:WF=1", "A:WF=99"}))
        return;
    run.args = {"convert", "--from", "./fnt99.cfg", fon, "--to", "bdf.cfg", "none.bdf"};
    const testsupport::BinaryResult refused = testsupport::run_binary(run);
    EXPECT_EQ(refused.exit_status, 1);
    EXPECT_NE(refused.err.find("WF must be 1 to " + std::to_string(read.fonts.size())),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(dir.file("none.bdf")));
}

}  // namespace
