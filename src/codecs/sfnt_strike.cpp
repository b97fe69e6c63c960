// EBLC and EBDT: one strike at the font's pixel size, every glyph in image format
// 1 (small metrics, byte-aligned rows), indexed by one subtable of format 1
// (a 32-bit offset for each glyph).
#include <algorithm>

#include "codecs/big_endian.h"
#include "codecs/sfnt_tables.h"

namespace codecs::sfnt {

namespace {

constexpr uint32_t kVersion2 = 0x00020000;
constexpr uint16_t kIndexFormat = 1, kImageFormat = 1;
constexpr int8_t kHorizontalMetrics = 1;
constexpr uint32_t kBitmapSizeRecord = 48;
constexpr uint32_t kEbdtHeader = 4;

// .notdef has one clear dot.
struct Image {
    uint8_t width = 1, height = 1;
    int8_t bearing_x = 0, bearing_y = 0;
    uint8_t advance = 0;
};

Image image_of(const Layout& layout, uint16_t index) {
    Image image;
    image.advance = static_cast<uint8_t>(advance_at(layout, index));
    if (const BitmapGlyph* g = glyph_at(layout, index)) {
        image.width = static_cast<uint8_t>(g->width);
        image.height = static_cast<uint8_t>(g->height);
        image.bearing_x = static_cast<int8_t>(g->x_offset);
        image.bearing_y = static_cast<int8_t>(g->y_offset + g->height);
    }
    return image;
}

void write_glyph(ByteWriter& ebdt, const Layout& layout, uint16_t index) {
    const Image image = image_of(layout, index);
    ebdt.u8(image.height);
    ebdt.u8(image.width);
    ebdt.i8(image.bearing_x);
    ebdt.i8(image.bearing_y);
    ebdt.u8(image.advance);
    if (const BitmapGlyph* g = glyph_at(layout, index)) {
        ebdt.append(g->rows);
    } else {
        ebdt.u8(0);
    }
}

// The strike's line metrics: the same for the horizontal and the vertical record.
void write_line_metrics(ByteWriter& t, const Layout& layout) {
    const BitmapFont& font = *layout.font;
    int32_t width_max = 0, min_origin = 127, min_advance = 127, max_before = -128, min_after = 127;
    for (uint16_t i = 0; i < layout.glyph_count; ++i) {
        const Image m = image_of(layout, i);
        width_max = std::max<int32_t>(width_max, m.width);
        min_origin = std::min<int32_t>(min_origin, m.bearing_x);
        min_advance = std::min<int32_t>(min_advance, m.advance - (m.bearing_x + m.width));
        max_before = std::max<int32_t>(max_before, m.bearing_y);
        min_after = std::min<int32_t>(min_after, m.bearing_y - m.height);
    }
    auto clamp8 = [](int32_t v) { return std::clamp(v, -128, 127); };
    t.i8(font.ascent);
    t.i8(-font.descent);
    t.u8(uint32_t(width_max));
    t.i8(1);  // caretSlopeNumerator: upright
    t.i8(0);  // caretSlopeDenominator
    t.i8(0);  // caretOffset
    t.i8(clamp8(min_origin));
    t.i8(clamp8(min_advance));
    t.i8(clamp8(max_before));
    t.i8(clamp8(min_after));
    t.i8(0);
    t.i8(0);
}

}  // namespace

std::vector<Table> strike_tables(const Layout& layout) {
    const uint16_t last = static_cast<uint16_t>(layout.glyph_count - 1);
    ByteWriter ebdt;
    ebdt.u32(kVersion2);
    std::vector<uint32_t> offsets;
    for (uint16_t i = 0; i <= last; ++i) {
        offsets.push_back(static_cast<uint32_t>(ebdt.size() - kEbdtHeader));
        write_glyph(ebdt, layout, i);
    }
    offsets.push_back(static_cast<uint32_t>(ebdt.size() - kEbdtHeader));

    const uint32_t array_offset = 8 + kBitmapSizeRecord;
    const uint32_t array_size = 8;
    const uint32_t subtable_size = 8 + 4 * static_cast<uint32_t>(offsets.size());
    ByteWriter eblc;
    eblc.u32(kVersion2);
    eblc.u32(1);  // one strike
    eblc.u32(array_offset);
    eblc.u32(array_size + subtable_size);
    eblc.u32(1);  // numberOfIndexSubTables
    eblc.u32(0);  // colorRef
    write_line_metrics(eblc, layout);
    write_line_metrics(eblc, layout);
    eblc.u16(0);
    eblc.u16(last);
    eblc.u8(layout.font->pixel_size);
    eblc.u8(layout.font->pixel_size);
    eblc.u8(1);  // bitDepth
    eblc.i8(kHorizontalMetrics);
    // The index subtable array, then its one subtable.
    eblc.u16(0);
    eblc.u16(last);
    eblc.u32(array_size);
    eblc.u16(kIndexFormat);
    eblc.u16(kImageFormat);
    eblc.u32(kEbdtHeader);
    for (uint32_t o : offsets) eblc.u32(o);
    return {{"EBLC", eblc.take()}, {"EBDT", ebdt.take()}};
}

}  // namespace codecs::sfnt
