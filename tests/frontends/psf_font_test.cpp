/*
 * Builds console fonts in memory, byte by byte, and checks what the PSF reader makes of them. The
 * psf1 and psf2 builders give each glyph a predictable pattern, so a test can tell from one pixel
 * which glyph it was given, and gzip wraps the same bytes to show that packed and plain fonts read
 * alike. Damaged and oversized inputs must come back empty with a reason in the error string. The
 * last tests go through the file system, first with a temporary directory and then with the
 * installed console font, where there is one.
 */
#include "frontends/common/psf_font.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace frontends {
namespace {

using Bytes = std::vector<uint8_t>;

// Appends the value with its lowest byte first, as PSF2 headers store it: 0x01020304 becomes 04 03
// 02 01.
void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A PSF1 font of 256 glyphs, 8 x `height`: glyph g has its row g % height filled, so
// that every glyph is told from its neighbours. `table` is appended as written.
Bytes psf1(uint8_t mode, uint8_t height, const std::vector<uint16_t>& table) {
    // The first two bytes are the PSF1 magic number; the width is not stored because PSF1 glyphs
    // are 8 pixels wide, one byte a row.
    Bytes b = {0x36, 0x04, mode, height};
    // Bit 0 of the mode selects 512 glyphs instead of 256. Bit 1 announces a Unicode table, but
    // the builder does not tie it to `table`, so callers must pass a matching pair.
    const int count = (mode & 1) ? 512 : 256;
    // With height 0 the inner loop has no passes, so g % height is not evaluated and the font is a
    // bare header.
    for (int g = 0; g < count; ++g)
        for (int y = 0; y < height; ++y) b.push_back(y == g % height ? 0xFF : 0x00);
    for (uint16_t v : table) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    }
    return b;
}

// A PSF2 font: `count` glyphs of width x height; glyph g has pixel (g % width, 0) set.
Bytes psf2(uint32_t width, uint32_t height, uint32_t count, const std::string& table,
           uint32_t header_size = 32) {
    Bytes b = {0x72, 0xB5, 0x4A, 0x86};
    // Rows are padded to whole bytes, so a width of 12 takes (12 + 7) / 8 = 2 bytes.
    const uint32_t row = (width + 7) / 8;
    // The fields follow in the order the format fixes: version, header size, flags, glyph count,
    // bytes per glyph, height, width. The damage test patches them by offset, so the order must
    // stay.
    put32(b, 0);
    put32(b, header_size);
    put32(b, table.empty() ? 0 : 1);
    put32(b, count);
    put32(b, row * height);
    put32(b, height);
    put32(b, width);
    // A header size above 32 leaves zero bytes before the glyphs, which shows whether the reader
    // starts at the stated size or at a fixed 32.
    b.resize(header_size, 0);
    for (uint32_t g = 0; g < count; ++g) {
        Bytes glyph(row * height, 0);
        const uint32_t x = g % width;
        // The leftmost pixel is the highest bit. For glyph 9 of a font 12 wide, x is 9, which sets
        // 0x40 in the second byte.
        glyph[x / 8] = static_cast<uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), glyph.begin(), glyph.end());
    }
    b.insert(b.end(), table.begin(), table.end());
    return b;
}

Bytes gzip(const Bytes& in) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    // The checks are EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // Room for the worst case, so that a single deflate call with Z_FINISH can reach the end of
    // the stream.
    Bytes out(deflateBound(&z, in.size()) + 64);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(PsfFont, Psf1WithUnicodeTableMapsCodePointsToGlyphs) {
    // Glyph 0: U+0041 and U+00C0; glyph 1: U+2554, then a sequence that must not map;
    // the rest have no entries.
    std::vector<uint16_t> table = {0x0041, 0x00C0, 0xFFFF, 0x2554, 0xFFFE, 0x0065, 0x0301, 0xFFFF};
    // Each glyph needs its own FFFFh terminator even without code points; the first 8 units cover
    // glyphs 0 and 1, and these 254 cover the rest.
    for (int g = 2; g < 256; ++g) table.push_back(0xFFFF);
    for (const Bytes& data : {psf1(0x02, 16, table), gzip(psf1(0x02, 16, table))}) {
        std::string error;
        auto font = parse_psf(data, error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->width, 8);
        EXPECT_EQ(font->height, 16);
        EXPECT_EQ(font->glyph_count, 256u);
        EXPECT_EQ(font->glyph_for(U'A'), 0u);
        EXPECT_EQ(font->glyph_for(U'\u00C0'), 0u);
        EXPECT_EQ(font->glyph_for(U'\u2554'), 1u);
        EXPECT_EQ(font->glyph_for_cp437(201), 1u) << "CP437 C9h is U+2554";
        // U+0301 has no mapping of its own and neither has '?', so the lookup ends at glyph 0.
        EXPECT_EQ(font->glyph_for(U'\u0301'), 0u) << "sequence parts are not single mappings";
        EXPECT_TRUE(font->pixel(1, 0, 1));
        EXPECT_TRUE(font->pixel(1, 7, 1));
        EXPECT_FALSE(font->pixel(1, 0, 0));
        EXPECT_FALSE(font->pixel(1, 8, 1)) << "outside the glyph";
        EXPECT_FALSE(font->pixel(9999, 0, 0));
    }
}

TEST(PsfFont, Psf1WithoutTableIsInPcOrder) {
    std::string error;
    // Mode 1 means 512 glyphs and no table, so a code point is first turned into its CP437 byte,
    // which is then the glyph number: U+2554 is C9h, or 201.
    auto font = parse_psf(psf1(0x01, 14, {}), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->glyph_count, 512u);
    EXPECT_TRUE(font->unicode.empty());
    EXPECT_EQ(font->glyph_for_cp437(201), 201u);
    EXPECT_EQ(font->glyph_for(U'\u2554'), 201u) << "through CP437";
    EXPECT_EQ(font->glyph_for(U'A'), 65u);
    EXPECT_EQ(font->glyph_for(U'\u4E00'), static_cast<uint32_t>('?')) << "not in CP437";
}

// In the table FFh ends a glyph's entry and FEh starts a sequence. The literal is split before the
// "e" because the compiler would otherwise read that letter as part of the hex escape. The stray
// 80h must be skipped without losing the "z" after it.
TEST(PsfFont, Psf2WithUtf8TableAndWideGlyphs) {
    // Glyph 0: "A"; glyph 1: U+2550 and U+00E9; glyph 2: a sequence only; glyph 3: a
    // malformed byte, then "z".
    std::string table =
        "A\xFF\xE2\x95\x90\xC3\xA9\xFF\xFE"
        "e\xCC\x81\xFF\x80z\xFF";
    for (const Bytes& data : {psf2(12, 20, 4, table, 40), gzip(psf2(12, 20, 4, table, 40))}) {
        std::string error;
        auto font = parse_psf(data, error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(font->width, 12);
        EXPECT_EQ(font->height, 20);
        EXPECT_EQ(font->row_bytes, 2);
        EXPECT_EQ(font->glyph_for(U'A'), 0u);
        EXPECT_EQ(font->glyph_for(U'\u2550'), 1u);
        EXPECT_EQ(font->glyph_for(U'\u00E9'), 1u);
        EXPECT_EQ(font->glyph_for(U'z'), 3u);
        EXPECT_EQ(font->glyph_for(U'e'), 0u) << "unmapped: falls back to '?', then glyph 0";
        EXPECT_TRUE(font->pixel(3, 3, 0));
        EXPECT_FALSE(font->pixel(3, 2, 0));
        // Column 12 lies in the padding bits of the second byte, yet counts as outside the glyph.
        EXPECT_FALSE(font->pixel(3, 12, 0));
    }
}

TEST(PsfFont, DamagedFilesAreRefusedWithAReason) {
    const Bytes good1 = psf1(0x02, 16, std::vector<uint16_t>(256, 0xFFFF));
    const Bytes good2 = psf2(8, 16, 8, "");
    struct Case {
        const char* what;
        Bytes data;
    };
    // Entries 8 to 11 are altered below by index, so a new case belongs after them or the indices
    // must move too.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a font", {'h', 'e', 'l', 'l', 'o'}},
        {"psf1 header only", {0x36, 0x04, 0x00}},
        {"psf1 height 0", psf1(0, 0, {})},
        {"psf1 glyphs cut", Bytes(good1.begin(), good1.begin() + 100)},
        {"psf2 header cut", Bytes(good2.begin(), good2.begin() + 20)},
        {"psf2 glyphs cut", Bytes(good2.begin(), good2.end() - 1)},
        {"psf2 zero glyphs", psf2(8, 16, 0, "")},
        {"psf2 huge width", psf2(8, 16, 1, "")},
        {"psf2 header size beyond file", psf2(8, 16, 1, "")},
        {"psf2 glyph size too small", psf2(8, 16, 1, "")},
        {"gzip cut", Bytes()},
        {"gzip garbage", {0x1F, 0x8B, 0x08, 0x00, 0xDE, 0xAD, 0xBE, 0xEF}},
    };
    cases[8].data[28] = 200;                           // width
    // Low byte first, this makes the header size 7FFFh, or 32767, in a file of 32 + 16 = 48 bytes.
    cases[9].data[8] = 0xFF, cases[9].data[9] = 0x7F;  // header size
    cases[10].data[20] = 1;                            // bytes per glyph
    Bytes zipped = gzip(good1);
    cases[11].data.assign(zipped.begin(), zipped.begin() + static_cast<long>(zipped.size() / 2));
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse_psf(c.data, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Every prefix of a good file either reads or is refused; none may crash.
    for (size_t n = 0; n < good2.size(); n += 7) {
        // Tries the lengths 0, 7, 14 and so on up to 154 of the 160 bytes.
        std::string error;
        (void)parse_psf(std::span(good2.data(), n), error);
    }
}

TEST(PsfFont, ACompressedBombIsRefused) {
    // One byte past the limit once unpacked, though the zeros pack very small. The PSF1 magic
    // number is there so that the size, not the format, is the reason for refusal.
    Bytes huge(kMaxPsfBytes + 1, 0);
    huge[0] = 0x36;
    huge[1] = 0x04;
    std::string error;
    EXPECT_FALSE(parse_psf(gzip(huge), error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(PsfFont, FindingTheConsoleFont) {
    namespace fs = std::filesystem;
    // The process number keeps test processes that run at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("quillon_psf_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    EXPECT_FALSE(find_console_font(nullptr, dir.string(), error));
    EXPECT_NE(error.find("console-setup-linux"), std::string::npos) << error;

    std::ofstream(dir / "Uni2-VGA16.psf.gz") << "x";
    EXPECT_EQ(find_console_font(nullptr, dir.string(), error),
              (dir / "Uni2-VGA16.psf.gz").string());
    // With both fonts present the Lat15 one wins, and an empty name counts as no name. The single
    // "x" is enough because the search does not look at the contents.
    std::ofstream(dir / "Lat15-VGA16.psf.gz") << "x";
    EXPECT_EQ(find_console_font("", dir.string(), error), (dir / "Lat15-VGA16.psf.gz").string());

    const std::string mine = (dir / "mine.psf").string();
    // A named font that is missing is an error; the search does not fall back to the Lat15 file in
    // the same directory.
    EXPECT_FALSE(find_console_font(mine.c_str(), dir.string(), error)) << "named but missing";
    EXPECT_NE(error.find("QUILLON_CONSOLE_FONT"), std::string::npos);
    {
        Bytes font = psf1(0, 8, {});
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before it is looked for and loaded.
        std::ofstream(mine, std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()), static_cast<long>(font.size()));
    }
    EXPECT_EQ(find_console_font(mine.c_str(), dir.string(), error), mine);
    auto loaded = load_psf_file(mine, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->height, 8);
    // The file the search accepted a moment ago is refused here, where its contents are read.
    EXPECT_FALSE(load_psf_file((dir / "Lat15-VGA16.psf.gz").string(), error));
    EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;
    EXPECT_FALSE(load_psf_file(dir.string(), error)) << "a directory is not a font";
    fs::remove_all(dir);
}

TEST(PsfFont, TheSystemConsoleFontHasTheFrameCharacters) {
    const std::string path = "/usr/share/consolefonts/Lat15-VGA16.psf.gz";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "console-setup-linux is not installed";
    std::string error;
    auto font = load_psf_file(path, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->width, 8);
    EXPECT_EQ(font->height, 16);
    // The double-line corners and lines of the menu frame are distinct glyphs, and
    // a blank is blank.
    std::vector<uint32_t> glyphs;
    for (int b : {201, 205, 187, 186, 200, 188, 65})
        glyphs.push_back(font->glyph_for_cp437(static_cast<uint8_t>(b)));
    // Compares every pair, so two frame characters that fell back to the same glyph would show up.
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j) EXPECT_NE(glyphs[i], glyphs[j]);
    int blank_pixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) blank_pixels += font->pixel(font->glyph_for_cp437(' '), x, y);
    EXPECT_EQ(blank_pixels, 0);
    // The lines reach the cell's edges, so that the frame joins up: every column of
    // the horizontal line and every row of the vertical line has a pixel.
    for (int x = 0; x < 8; ++x) {
        bool any = false;
        for (int y = 0; y < 16; ++y) any = any || font->pixel(font->glyph_for_cp437(205), x, y);
        EXPECT_TRUE(any) << "column " << x;
    }
    for (int y = 0; y < 16; ++y) {
        bool any = false;
        for (int x = 0; x < 8; ++x) any = any || font->pixel(font->glyph_for_cp437(186), x, y);
        EXPECT_TRUE(any) << "row " << y;
    }
}

}  // namespace
}  // namespace frontends
