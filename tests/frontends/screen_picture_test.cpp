/*
 * Checks the pictures made from the emulated display, both pixel graphics and text cells drawn
 * with a console font. Most tests set up a machine or console through the platform calls, render
 * it, and compare single pixels whose positions follow from the 8 x 16 cell. A small hand-made
 * font keeps those tests independent of installed fonts. Two tests compare whole pictures with
 * stored PNG references through expect_golden_png, and the last one writes screenshots to disk and
 * reads them back.
 */
#include "frontends/common/screen_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "support/harness.h"

namespace frontends {
namespace {

const std::string kSystemFont = "/usr/share/consolefonts/Lat15-VGA16.psf.gz";

// Compares a picture with tests/frontends/golden/NAME.png. A missing reference is
// written and the test fails (look at it, then commit it); a mismatch writes
// NAME-ACTUAL.png beside it and names the first pixel that differs.
void expect_golden_png(const std::string& name, const Picture& picture) {
    // References live in the source tree, so a newly written one lands where it can be committed.
    const std::string directory = std::string(QUILLON_SOURCE_DIR) + "/tests/frontends/golden/";
    const std::string path = directory + name + ".png";
    const std::string actual = directory + name + "-ACTUAL.png";
    std::string error;
    if (!std::filesystem::exists(path)) {
        std::filesystem::create_directories(directory);
        // A fatal check in this helper returns from the helper alone; the calling test goes on,
        // marked as failed.
        ASSERT_TRUE(write_png(picture, path, error)) << error;
        ADD_FAILURE() << "golden picture " << path << " was missing and has been written; "
                      << "check it and commit it";
        return;
    }
    auto expected = read_png(path, error);
    ASSERT_TRUE(expected) << error;
    if (*expected == picture) {
        // Clears the picture left by an earlier mismatch; removing a file that does not exist is
        // no error.
        std::filesystem::remove(actual);
        return;
    }
    ASSERT_TRUE(write_png(picture, actual, error)) << error;
    // The sizes are the message unless they agree, in which case the search below replaces it with
    // a pixel position.
    std::string where = "size " + std::to_string(picture.width) + "x" +
                        std::to_string(picture.height) + " against " +
                        std::to_string(expected->width) + "x" + std::to_string(expected->height);
    if (expected->width == picture.width && expected->height == picture.height) {
        // Goes row by row, so the pixel named is the leftmost in the topmost differing row;
        // `found` ends both loops.
        for (int y = 0, found = 0; y < picture.height && !found; ++y)
            for (int x = 0; x < picture.width && !found; ++x)
                if (!(expected->at(x, y) == picture.at(x, y))) {
                    where = "pixel " + std::to_string(x) + "," + std::to_string(y);
                    found = 1;
                }
    }
    ADD_FAILURE() << name << " differs from its golden picture at " << where << "; see " << actual;
}

// A font whose glyph for "A" is a filled left half and for 201 (top-left double
// corner, U+2554) the top row; every other glyph blank. 8 x 16, PSF1 with a table.
PsfFont fixture_font() {
    PsfFont font;
    font.width = 8;
    font.height = 16;
    font.row_bytes = 1;
    font.glyph_count = 3;
    // Glyph n starts at byte n * 16, which puts "A" at 16 to 31 and the corner at 32.
    font.bitmaps.assign(3 * 16, 0);
    for (int y = 0; y < 16; ++y) font.bitmaps[16 + y] = 0xF0;  // glyph 1: "A"
    font.bitmaps[32] = 0xFF;                                   // glyph 2: corner
    // '?' leads to the blank glyph, so a character the font lacks is drawn as a blank rather than
    // as something visible.
    font.unicode = {{U' ', 0}, {U'A', 1}, {U'\u2554', 2}, {U'?', 0}};
    return font;
}

TEST(ScreenPicture, GraphicsIsTheFramebufferWithThePaletteApplied) {
    platform::Machine pc;
    platform::open_graphics(pc.graphics, platform::adaptor::kVga, 2);
    platform::enter_graphics_mode(pc.console);
    platform::put_pixel(pc.graphics, 3, 4, 1);
    platform::put_pixel(pc.graphics, 639, 479, 14);
    // The palette changes after the pixel is drawn, and the pixel still comes out in colour 12:
    // the framebuffer keeps colour numbers, and the palette is applied when the picture is made.
    platform::set_palette(pc.graphics, 1, 12);
    ASSERT_TRUE(shows_graphics(pc));
    // No font is passed because a framebuffer of pixels needs none.
    Picture p = display_picture(pc, nullptr);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 480);
    EXPECT_EQ(p.at(3, 4), console_rgb(12));
    EXPECT_EQ(p.at(639, 479), console_rgb(14));
    EXPECT_EQ(p.at(0, 0), console_rgb(0));

    platform::open_graphics(pc.graphics, platform::adaptor::kHercMono, 0);
    platform::put_pixel(pc.graphics, 0, 0, 3);
    p = display_picture(pc, nullptr);
    EXPECT_EQ(p.width, 720);
    EXPECT_EQ(p.height, 348);
    // Colour 3 on this adaptor appears as white, not as colour 3 of the colour adaptors.
    EXPECT_EQ(p.at(0, 0), console_rgb(15));

    // Back in a text mode the cells show, whatever the framebuffer holds.
    platform::set_text_mode(pc.console, platform::kColourTextMode);
    EXPECT_FALSE(shows_graphics(pc));
    PsfFont font = fixture_font();
    p = display_picture(pc, &font);
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 400);
}

TEST(ScreenPicture, TextCellsAreGlyphsInTheirColours) {
    platform::Machine pc;
    platform::set_text_mode(pc.console, platform::kColourTextMode);
    platform::set_text_colour(pc.console, 14);
    platform::set_text_background(pc.console, 1);
    // Positions count from 1, so (3, 2) starts at pixel ((3 - 1) * 8, (2 - 1) * 16) = (16, 16).
    platform::go_to(pc.console, 3, 2);
    platform::write_text(pc.console, "A");
    platform::go_to(pc.console, 80, 25);
    platform::write_char_at_cursor(pc.console, 'A');
    PsfFont font = fixture_font();
    Picture p = text_picture(pc.console, font);
    ASSERT_EQ(p.width, 640);
    ASSERT_EQ(p.height, 400);
    // Cell (3, 2) starts at pixel (16, 16).
    EXPECT_EQ(p.at(16, 16), console_rgb(14));
    // Pixel 19 is the last of the four inked columns and row 31 the last of the cell; column 20 is
    // the first to show the background.
    EXPECT_EQ(p.at(19, 31), console_rgb(14));
    EXPECT_EQ(p.at(20, 16), console_rgb(1));
    EXPECT_EQ(p.at(15, 16), console_rgb(0)) << "the cell before was not written";
    // The last cell, (80, 25), starts at pixel (632, 384).
    EXPECT_EQ(p.at(632, 384), console_rgb(14));
    EXPECT_EQ(p.at(635, 399), console_rgb(14));
    EXPECT_EQ(p.at(636, 384), console_rgb(1));
}

// The text adaptor's design screen is shown as the terminal shows it: each cell's
// character in its colour, 8 x 16 pixels a cell, on palette entry 0's colour.
TEST(ScreenPicture, TextAdaptorCellsAreGlyphsInTheirColours) {
    platform::Machine pc;
    platform::enter_graphics_mode(pc.console);
    platform::open_graphics(pc.graphics, platform::adaptor::kText, 0);
    // This adaptor holds characters instead of pixels, so width and height count cells and the
    // picture does need a font.
    ASSERT_TRUE(pc.graphics.cells);
    pc.graphics.palette[0] = 1;
    // Unlike go_to, put_cell counts from 0, so (2, 1) is the cell that go_to calls (3, 2).
    platform::put_cell(pc.graphics, 2, 1, 'A', 14);
    PsfFont font = fixture_font();
    Picture p = display_picture(pc, &font);
    ASSERT_EQ(p.width, pc.graphics.width * 8);
    ASSERT_EQ(p.height, pc.graphics.height * 16);
    // Cell (2, 1), counted from 0, starts at pixel (16, 16).
    EXPECT_EQ(p.at(16, 16), console_rgb(14));
    EXPECT_EQ(p.at(19, 31), console_rgb(14));
    EXPECT_EQ(p.at(20, 16), console_rgb(1));
    EXPECT_EQ(p.at(15, 16), console_rgb(1)) << "a blank cell shows the background";
    EXPECT_FALSE(display_picture(pc, nullptr).width) << "no font, no picture";
}

TEST(ScreenPicture, BoxCharactersAreDrawnAndJoinAcrossCells) {
    // The fixture font's own U+2554 is a bare top row; the cell shows the drawn
    // double corner instead, and a double frame of 4 x 3 cells is two closed
    // rectangles of lines with no break where cells meet.
    platform::Console console;
    platform::set_text_mode(console, platform::kColourTextMode);
    platform::set_text_colour(console, 15);
    // CP437 bytes: C9h, BBh, C8h and BCh are the double corners, CDh the horizontal line and BAh
    // the vertical one.
    const char* frame[] = {"\xC9\xCD\xCD\xBB", "\xBA  \xBA", "\xC8\xCD\xCD\xBC"};
    for (int r = 0; r < 3; ++r) {
        platform::go_to(console, 1, r + 1);
        platform::write_text(console, frame[r]);
    }
    PsfFont font = fixture_font();
    // The drawn shape wins even though the font maps U+2554 to a glyph of its own.
    EXPECT_EQ(cell_glyph(font, 0xC9), *box_glyph(U'\u2554', kCellWidth, kCellHeight));
    EXPECT_NE(cell_glyph(font, 'A'), GlyphBitmap(kCellWidth, kCellHeight))
        << "other characters: the font";
    const Picture p = text_picture(console, font);
    const Rgb ink = console_rgb(15);
    // Cells of 8 x 16 with the double lines at columns 2 and 4, rows 6 and 8: the
    // outer rectangle runs through pixels (2, 6) and (28, 40), the inner one
    // through (4, 8) and (26, 38).
    struct Rect {
        int left, top, right, bottom;
    };
    // The fourth column of cells starts at x = 24 and the third row at y = 32. The far sides of
    // the outer rectangle are therefore 24 + 4 = 28 and 32 + 8 = 40, and those of the inner one 24
    // + 2 = 26 and 32 + 6 = 38.
    for (const Rect& r : {Rect{2, 6, 28, 40}, Rect{4, 8, 26, 38}}) {
        for (int x = r.left; x <= r.right; ++x) {
            EXPECT_EQ(p.at(x, r.top), ink) << x;
            EXPECT_EQ(p.at(x, r.bottom), ink) << x;
        }
        for (int y = r.top; y <= r.bottom; ++y) {
            EXPECT_EQ(p.at(r.left, y), ink) << y;
            EXPECT_EQ(p.at(r.right, y), ink) << y;
        }
    }
    EXPECT_EQ(p.at(3, 20), console_rgb(0)) << "between the two vertical lines";
    EXPECT_EQ(p.at(12, 7), console_rgb(0)) << "between the two horizontal lines";
}

// On a monochrome display the attribute does not pick colours. A low part of 1 or 9 underlines,
// bit 3 brightens, and 70h reverses. Other backgrounds are ignored, so 1Eh is white on black,
// where a colour display shows 14 on 1.
TEST(ScreenPicture, MonochromeTextAttributes) {
    const Rgb black = console_rgb(0), grey = console_rgb(7), white = console_rgb(15);
    struct Case {
        uint8_t attribute;
        CellColours want;
    };
    const Case cases[] = {
        {0x07, {grey, black, false}},  {0x0F, {white, black, false}}, {0x70, {black, grey, false}},
        {0x01, {grey, black, true}},   {0x09, {white, black, true}},  {0x00, {black, black, false}},
        {0x1E, {white, black, false}}, {0x78, {black, grey, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell_colours(c.attribute, true), c.want) << int(c.attribute);
    EXPECT_EQ(cell_colours(0x1E, false), (CellColours{console_rgb(14), console_rgb(1), false}));
    // The high digit F loses its top bit, the blink bit, and leaves background 7.
    EXPECT_EQ(cell_colours(0xF4, false), (CellColours{console_rgb(4), console_rgb(7), false}))
        << "the blink bit is not a background colour";
}

TEST(ScreenPicture, GlyphsOfOtherSizesAreCentredOrCut) {
    PsfFont font;
    font.width = 4;
    font.height = 32;
    font.row_bytes = 1;
    font.glyph_count = 1;
    font.bitmaps.assign(32, 0);
    // A glyph 4 wide moves right by (8 - 4) / 2 = 2, and one 32 high loses (32 - 16) / 2 = 8 rows
    // at the top, so its row 8 becomes cell row 0.
    font.bitmaps[8] = 0x80;  // pixel (0, 8): cell pixel (2, 0) once centred and cut
    platform::Console console;
    platform::set_text_mode(console, platform::kColourTextMode);
    Picture p = text_picture(console, font);
    // Nothing was written to the screen: the blank cells themselves must come out as glyph 0, the
    // only one this font has.
    EXPECT_EQ(p.at(2, 0), console_rgb(7));
    EXPECT_EQ(p.at(0, 0), console_rgb(0));
}

TEST(ScreenPicture, StrokedTextAndShapesGolden) {
    platform::Graphics g;
    platform::open_graphics(g, platform::adaptor::kVga, 2);
    platform::set_colour(g, 11);
    platform::set_text_magnification(g, 6);
    std::string all;
    // The 95 printable ASCII characters, split below into lines of 32, 32 and 31; substr shortens
    // the last one by itself.
    for (int c = 32; c < 127; ++c) all += static_cast<char>(c);
    for (int i = 0; i < 3; ++i) platform::out_text_xy(g, 4, 4 + 14 * i, all.substr(32 * i, 32));
    platform::set_text_magnification(g, 4);
    for (int i = 0; i < 3; ++i) platform::out_text_xy(g, 4, 50 + 8 * i, all.substr(32 * i, 32));
    platform::line(g, 0, 90, 639, 90);
    platform::line(g, 10, 100, 200, 150);
    // A 3 x 3 plus sign in colour 2, stored row by row. Combined by OR, its zero corners leave
    // what is beneath them unchanged.
    platform::Image dot{3, 3, {0, 2, 0, 2, 2, 2, 0, 2, 0}};
    for (int i = 0; i < 20; ++i)
        platform::put_image(g, 220 + 4 * i, 100, dot, platform::PutMode::kOr);
    // Drawn last, across the left end of the line at y = 90, so the reference also records what a
    // bar does to pixels already there.
    platform::bar(g, 5, 88, 40, 92);
    expect_golden_png("stroked_text_vga", graphics_picture(g));
}

TEST(ScreenPicture, TextScreenGoldenWithTheSystemFont) {
    // The reference holds this font's glyphs and is compared pixel by pixel, so another font could
    // not stand in for it.
    if (!std::filesystem::exists(kSystemFont))
        GTEST_SKIP() << "console-setup-linux is not installed";
    std::string error;
    auto font = load_psf_file(kSystemFont, error);
    ASSERT_TRUE(font) << error;
    platform::Console console;
    platform::set_text_mode(console, platform::kColourTextMode);
    platform::set_text_background(console, 1);
    platform::set_text_colour(console, 14);
    platform::clear_window(console);
    // Double, single and mixed frames, shades, blocks, and other characters from the
    // font.
    platform::write_text(
        console,
        "Quillon 4.2\r\n"
        "\xC9\xCD\xCD\xCB\xCD\xCD\xBB \xDA\xC4\xC4\xC2\xC4\xC4\xBF \xD6\xC4\xB7 \xD5\xCD\xB8 "
        "\xB0\xB1\xB2\xDB \xDF\xDC\xDD\xDE \x01\x02\x03 ~`^\r\n"
        "\xBA  \xBA  \xBA \xB3  \xB3  \xB3 \xBA \xBA \xB3 \xB3\r\n"
        "\xCC\xCD\xCD\xCE\xCD\xCD\xB9 \xC3\xC4\xC4\xC5\xC4\xC4\xB4 \xC7\xC4\xB6 \xC6\xCD\xB5\r\n"
        "\xC8\xCD\xCD\xCA\xCD\xCD\xBC \xC0\xC4\xC4\xC1\xC4\xC4\xD9 \xD3\xC4\xBD \xD4\xCD\xBE");
    expect_golden_png("text_screen_lat15", text_picture(console, *font));
}

TEST(ScreenPicture, WriteShotWritesWhatIsShownOrSaysWhy) {
    testsupport::TempDir dir;
    platform::Machine pc;
    platform::open_graphics(pc.graphics, platform::adaptor::kCga, 4);
    platform::enter_graphics_mode(pc.console);
    platform::put_pixel(pc.graphics, 5, 5, 1);
    std::string error;
    ASSERT_TRUE(write_shot(pc, dir.file("g.png"), error)) << error;
    auto back = read_png(dir.file("g.png"), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 640);
    // The picture keeps the 200 lines of this CGA mode; they are not doubled to correct the shape.
    EXPECT_EQ(back->height, 200);
    EXPECT_EQ(back->at(5, 5), console_rgb(15));
    // Missing directories are not created; the write fails and gives a reason.
    EXPECT_FALSE(write_shot(pc, dir.file("no/such/dir/g.png"), error));
    EXPECT_FALSE(error.empty());

    // A text mode needs the console font; where QUILLON_CONSOLE_FONT names none, the
    // shot fails and says so.
    platform::set_text_mode(pc.console, platform::kColourTextMode);
    const char* saved = std::getenv("QUILLON_CONSOLE_FONT");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::optional<std::string> keep = saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("QUILLON_CONSOLE_FONT", dir.file("missing.psf").c_str(), 1);
    EXPECT_FALSE(write_shot(pc, dir.file("t.png"), error));
    EXPECT_NE(error.find("QUILLON_CONSOLE_FONT"), std::string::npos) << error;
    // The successful half needs a real font, so it runs only where one is installed.
    if (std::filesystem::exists(kSystemFont)) {
        ::setenv("QUILLON_CONSOLE_FONT", kSystemFont.c_str(), 1);
        ASSERT_TRUE(write_shot(pc, dir.file("t.png"), error)) << error;
        back = read_png(dir.file("t.png"), error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->width, 640);
        EXPECT_EQ(back->height, 400);
    }
    // Later tests in this process read the same environment. A variable that was unset is removed
    // again, not left empty, to restore exactly what was there.
    if (keep)
        ::setenv("QUILLON_CONSOLE_FONT", keep->c_str(), 1);
    else
        ::unsetenv("QUILLON_CONSOLE_FONT");
}

}  // namespace
}  // namespace frontends
