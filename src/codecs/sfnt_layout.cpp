#include <algorithm>

#include "codecs/sfnt_tables.h"

namespace codecs::sfnt {

namespace {

// unitsPerEm near 2048, as outline fonts have it, but small enough that an advance
// of 255 pixels still fits hmtx's 16 bits.
constexpr uint32_t kTargetUnitsPerEm = 2048;
constexpr uint32_t kMaxUnitsPerPixel = 256;

bool fits_int8(int32_t v) { return v >= -128 && v <= 127; }

}  // namespace

const BitmapGlyph* glyph_at(const Layout& layout, uint16_t index) {
    if (index == 0) return nullptr;
    return &layout.font->glyphs[index - 1u];
}

int32_t advance_at(const Layout& layout, uint16_t index) {
    const BitmapGlyph* glyph = glyph_at(layout, index);
    return std::max<int32_t>(0, glyph ? glyph->advance : layout.font->cell_width);
}

std::string check_strike_limits(const BitmapFont& font) {
    if (font.pixel_size < 1 || font.pixel_size > 255)
        return "The font height is not 1 to 255 dots, as an OpenType strike needs it.";
    if (!fits_int8(font.ascent) || !fits_int8(-font.descent) || font.cell_width > 255)
        return "The ascent, descent or cell width is beyond what an OpenType strike holds.";
    if (font.glyphs.size() > 65534) return "More than 65534 glyphs for one OpenType font.";
    size_t too_large = 0;
    for (const BitmapGlyph& g : font.glyphs) {
        const bool fits = g.width <= 255 && g.height <= 255 && g.advance >= 0 && g.advance <= 255 &&
                          fits_int8(g.x_offset) && fits_int8(g.y_offset + int32_t(g.height));
        if (!fits) ++too_large;
    }
    if (too_large > 0)
        return "Glyphs beyond an OpenType strike (255 dots a side or advance, offsets -128 "
               "to 127): " +
               std::to_string(too_large) + ".";
    return "";
}

Layout lay_out(const BitmapFont& font) {
    Layout layout;
    layout.font = &font;
    layout.units_per_pixel =
        std::clamp<uint32_t>(kTargetUnitsPerEm / font.pixel_size, 1, kMaxUnitsPerPixel);
    layout.units_per_em = layout.units_per_pixel * font.pixel_size;
    layout.glyph_count = static_cast<uint16_t>(font.glyphs.size() + 1);
    const int32_t u = int32_t(layout.units_per_pixel);
    bool first = true;
    for (uint16_t i = 0; i < layout.glyph_count; ++i) {
        const int32_t advance = advance_at(layout, i);
        if (advance != advance_at(layout, 0)) layout.fixed_pitch = false;
        layout.advance_max = std::max(layout.advance_max, advance * u);
        const BitmapGlyph* g = glyph_at(layout, i);
        if (g == nullptr) continue;
        const int32_t left = g->x_offset, right = g->x_offset + g->width;
        const int32_t bottom = g->y_offset, top = g->y_offset + g->height;
        if (first) {
            layout.x_min = left * u, layout.x_max = right * u;
            layout.y_min = bottom * u, layout.y_max = top * u;
            layout.min_lsb = left * u, layout.min_rsb = (advance - right) * u;
            layout.max_extent = right * u;
            first = false;
        }
        layout.x_min = std::min(layout.x_min, left * u);
        layout.x_max = std::max(layout.x_max, right * u);
        layout.y_min = std::min(layout.y_min, bottom * u);
        layout.y_max = std::max(layout.y_max, top * u);
        layout.min_lsb = std::min(layout.min_lsb, left * u);
        layout.min_rsb = std::min(layout.min_rsb, (advance - right) * u);
        layout.max_extent = std::max(layout.max_extent, right * u);
    }
    return layout;
}

}  // namespace codecs::sfnt
