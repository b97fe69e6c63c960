#include "frontends/common/screen_picture.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <utility>

#include "frontends/common/cp437.h"

namespace frontends {
namespace {

constexpr uint8_t kBlack = 0, kLightGrey = 7, kWhite = 15;

void draw_cell(Picture& picture, int column, int row, const platform::Cell& cell,
               const GlyphBitmap& glyph, bool monochrome) {
    const CellColours colours = cell_colours(cell.attr, monochrome);
    const int left = column * kCellWidth, top = row * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            bool on = glyph.pixel(x, y);
            if (colours.underline && y == kCellHeight - 2) on = true;
            picture.set(left + x, top + y, on ? colours.foreground : colours.background);
        }
    }
}

}  // namespace

Rgb Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

void Picture::set(int x, int y, Rgb colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    rgb[i] = colour.r;
    rgb[i + 1] = colour.g;
    rgb[i + 2] = colour.b;
}

CellColours cell_colours(uint8_t attribute, bool monochrome_mode) {
    const uint8_t foreground = attribute & 0x0F, background = (attribute >> 4) & 7;
    if (!monochrome_mode) return {console_rgb(foreground), console_rgb(background), false};
    // The monochrome adaptor knows no colours: grey background with a black
    // foreground is reverse video, a black foreground otherwise hides the text,
    // every other foreground is normal or (with its bright bit) bright on black, and
    // foreground 1 is underlined.
    if ((foreground & 7) == 0) {
        if (background == 7) return {console_rgb(kBlack), console_rgb(kLightGrey), false};
        return {console_rgb(kBlack), console_rgb(kBlack), false};
    }
    const Rgb shown = console_rgb((foreground & 8) ? kWhite : kLightGrey);
    return {shown, console_rgb(kBlack), (foreground & 7) == 1};
}

bool shows_graphics(const platform::Machine& pc) {
    return platform::in_graphics_mode(pc.console) && pc.graphics.open && pc.graphics.width > 0 &&
           pc.graphics.height > 0;
}

Picture graphics_picture(const platform::Graphics& g) {
    Picture picture{g.width, g.height,
                    std::vector<uint8_t>(static_cast<size_t>(g.width) * g.height * 3)};
    // A palette index shows as one of 16 colours: look each up once.
    std::array<Rgb, 256> shown;
    for (int i = 0; i < 256; ++i)
        shown[i] = console_rgb(platform::shown_colour(g, static_cast<uint8_t>(i)));
    uint8_t* out = picture.rgb.data();
    for (size_t i = 0; i < g.pixels.size() && i < static_cast<size_t>(g.width) * g.height; ++i) {
        const Rgb c = shown[g.pixels[i]];
        *out++ = c.r;
        *out++ = c.g;
        *out++ = c.b;
    }
    return picture;
}

GlyphBitmap cell_glyph(const PsfFont& font, uint8_t byte) {
    if (auto drawn = box_glyph(cp437_display(byte), kCellWidth, kCellHeight))
        return std::move(*drawn);
    GlyphBitmap glyph(kCellWidth, kCellHeight);
    const uint32_t index = font.glyph_for_cp437(byte);
    // A smaller glyph is centred in the cell; a larger one keeps its middle part.
    const int dx = (font.width - kCellWidth) / 2, dy = (font.height - kCellHeight) / 2;
    for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x) glyph.set(x, y, font.pixel(index, x + dx, y + dy));
    return glyph;
}

Picture text_picture(const platform::Console& console, const PsfFont& font) {
    Picture picture{
        kTextPictureWidth, kTextPictureHeight,
        std::vector<uint8_t>(static_cast<size_t>(kTextPictureWidth) * kTextPictureHeight * 3)};
    const bool monochrome = console.mode == platform::kMonoTextMode;
    // Each byte's glyph is made once a picture, when a cell first shows it.
    std::array<std::optional<GlyphBitmap>, 256> glyphs;
    for (int row = 0; row < platform::kRows; ++row)
        for (int column = 0; column < platform::kColumns; ++column) {
            const platform::Cell& cell = console.cells[row][column];
            std::optional<GlyphBitmap>& glyph = glyphs[cell.ch];
            if (!glyph) glyph = cell_glyph(font, cell.ch);
            draw_cell(picture, column, row, cell, *glyph, monochrome);
        }
    return picture;
}

Picture cells_picture(const platform::Graphics& g, const PsfFont& font) {
    Picture picture{g.width * kCellWidth, g.height * kCellHeight,
                    std::vector<uint8_t>(static_cast<size_t>(g.width) * kCellWidth * g.height *
                                         kCellHeight * 3)};
    // Each cell as the terminal shows it: its character in its colour on the
    // background of palette entry 0.
    const auto background = static_cast<uint8_t>((g.palette[0] & 7) << 4);
    std::array<std::optional<GlyphBitmap>, 256> glyphs, braille;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const size_t at = static_cast<size_t>(y) * g.width + x;
            if (at >= g.pixels.size() || at >= g.glyphs.size()) continue;
            const platform::CellGlyph shown = g.glyphs[at];
            const auto ch = static_cast<uint8_t>(shown & 0xFF);
            std::optional<GlyphBitmap>& glyph =
                platform::is_braille(shown) ? braille[ch] : glyphs[ch];
            if (!glyph)
                glyph = platform::is_braille(shown) ? braille_glyph(ch, kCellWidth, kCellHeight)
                                                    : cell_glyph(font, ch);
            const platform::Cell cell{
                ch, static_cast<uint8_t>(background | platform::shown_colour(g, g.pixels[at]))};
            draw_cell(picture, x, y, cell, *glyph, false);
        }
    return picture;
}

Picture display_picture(const platform::Machine& pc, const PsfFont* font) {
    if (shows_graphics(pc) && pc.graphics.cells) {
        if (!font) return {};
        return cells_picture(pc.graphics, *font);
    }
    if (shows_graphics(pc)) return graphics_picture(pc.graphics);
    if (!font) return {};
    return text_picture(pc.console, *font);
}

bool write_png(const Picture& picture, const std::string& path, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() < static_cast<size_t>(picture.width) * picture.height * 3) {
        error = "no picture to write";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr)) {
        error = "cannot write " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

std::optional<Picture> read_png(const std::string& path, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = "cannot read " + path + ": " + image.message;
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGB;
    Picture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        error = "cannot read " + path + ": " + image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return picture;
}

bool write_shot(const platform::Machine& pc, const std::string& path, std::string& error) {
    std::optional<PsfFont> font;
    if (!shows_graphics(pc) || pc.graphics.cells) {
        font = load_console_font(error);
        if (!font) return false;
    }
    return write_png(display_picture(pc, font ? &*font : nullptr), path, error);
}

bool write_shot(const platform::Machine& pc, const std::string& path) {
    std::string error;
    if (write_shot(pc, path, error)) return true;
    std::fprintf(stderr, "quillon: %s\n", error.c_str());
    return false;
}

}  // namespace frontends
