// head, hhea, hmtx, maxp, OS/2 and post: the font-wide figures, in font units.
#include <algorithm>

#include "codecs/big_endian.h"
#include "codecs/sfnt_tables.h"

namespace codecs::sfnt {

namespace {

constexpr uint32_t kVersion1 = 0x00010000;
constexpr uint32_t kHeadMagic = 0x5F0F3CF5;
// Baseline at y 0, left sidebearing point at x 0, ppem an integer.
constexpr uint16_t kHeadFlags = 0x000B;
constexpr uint16_t kWeightRegular = 400, kWeightBold = 700;

bool style_has(const BitmapFont& font, std::string_view word) {
    std::string lower;
    for (char c : font.style) lower.push_back(char(c >= 'A' && c <= 'Z' ? c + 32 : c));
    return lower.find(word) != std::string::npos;
}

int32_t units(const Layout& layout, int32_t pixels) {
    return pixels * int32_t(layout.units_per_pixel);
}

// The lowest and highest code point of the glyphs (for OS/2, clamped to 16 bits).
std::pair<uint32_t, uint32_t> code_point_range(const BitmapFont& font) {
    uint32_t low = 0xFFFF, high = 0;
    for (const BitmapGlyph& g : font.glyphs)
        for (uint32_t cp : g.unicode) low = std::min(low, cp), high = std::max(high, cp);
    if (low > high) low = high = 0;
    return {std::min<uint32_t>(low, 0xFFFF), std::min<uint32_t>(high, 0xFFFF)};
}

}  // namespace

Table head_table(const Layout& layout, uint16_t index_to_loc_format) {
    const BitmapFont& font = *layout.font;
    ByteWriter t;
    t.u32(kVersion1);
    t.u32(kVersion1);  // fontRevision 1.0
    t.u32(0);          // checkSumAdjustment, set when the file is assembled
    t.u32(kHeadMagic);
    t.u16(kHeadFlags);
    t.u16(layout.units_per_em);
    for (int i = 0; i < 4; ++i) t.u32(0);  // created and modified: none recorded
    t.i16(layout.x_min);
    t.i16(layout.y_min);
    t.i16(layout.x_max);
    t.i16(layout.y_max);
    t.u16((style_has(font, "bold") ? 1u : 0u) | (style_has(font, "italic") ? 2u : 0u));
    t.u16(font.pixel_size);  // lowestRecPPEM: the strike's size
    t.i16(2);                // fontDirectionHint
    t.i16(index_to_loc_format);
    t.i16(0);  // glyphDataFormat
    return {"head", t.take()};
}

Table hhea_table(const Layout& layout) {
    const BitmapFont& font = *layout.font;
    ByteWriter t;
    t.u32(kVersion1);
    t.i16(units(layout, font.ascent));
    t.i16(-units(layout, font.descent));
    t.i16(0);  // lineGap
    t.u16(uint32_t(layout.advance_max));
    t.i16(layout.min_lsb);
    t.i16(layout.min_rsb);
    t.i16(layout.max_extent);
    t.i16(1);  // caretSlopeRise: upright
    t.i16(0);  // caretSlopeRun
    t.i16(0);  // caretOffset
    for (int i = 0; i < 4; ++i) t.i16(0);
    t.i16(0);  // metricDataFormat
    t.u16(layout.glyph_count);
    return {"hhea", t.take()};
}

Table hmtx_table(const Layout& layout, Bearings bearings) {
    ByteWriter t;
    for (uint16_t i = 0; i < layout.glyph_count; ++i) {
        const BitmapGlyph* g = glyph_at(layout, i);
        t.u16(uint32_t(units(layout, advance_at(layout, i))));
        if (g == nullptr) {
            t.i16(0);
        } else {
            t.i16(bearings == Bearings::kBoxes ? units(layout, g->x_offset)
                                               : outline_left(layout, *g));
        }
    }
    return {"hmtx", t.take()};
}

Table maxp_table(const Layout& layout, const OutlineCounts* outlines) {
    ByteWriter t;
    t.u32(outlines != nullptr ? kVersion1 : 0x00005000u);
    t.u16(layout.glyph_count);
    if (outlines != nullptr) {
        // maxPoints, maxContours, maxCompositePoints, maxCompositeContours, maxZones,
        // maxTwilightPoints, maxStorage, maxFunctionDefs, maxInstructionDefs,
        // maxStackElements, maxSizeOfInstructions, maxComponentElements,
        // maxComponentDepth: no hinting, no composites.
        const uint32_t fields[13] = {std::min<uint32_t>(outlines->max_points, 0xFFFF),
                                     std::min<uint32_t>(outlines->max_contours, 0xFFFF),
                                     0,
                                     0,
                                     2,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0};
        for (uint32_t f : fields) t.u16(f);
    }
    return {"maxp", t.take()};
}

Table os2_table(const Layout& layout) {
    const BitmapFont& font = *layout.font;
    const bool bold = style_has(font, "bold"), italic = style_has(font, "italic");
    int32_t advance_sum = 0;
    for (uint16_t i = 0; i < layout.glyph_count; ++i) advance_sum += advance_at(layout, i);
    const int32_t average = units(layout, advance_sum / layout.glyph_count);
    const int32_t em = int32_t(layout.units_per_em);
    ByteWriter t;
    t.u16(4);  // version
    t.i16(average);
    t.u16(bold ? kWeightBold : kWeightRegular);
    t.u16(5);  // usWidthClass: medium
    t.u16(0);  // fsType: installable
    // Sub- and superscript sizes and offsets, strikeout size and position.
    const int32_t sub[10] = {
        em / 2, em / 2, 0,      em / 8,           em / 2,
        em / 2, 0,      em / 3, units(layout, 1), units(layout, font.ascent) / 3};
    for (int32_t v : sub) t.i16(v);
    t.i16(0);                                                                 // sFamilyClass
    for (int i = 0; i < 10; ++i) t.u8(i == 3 && layout.fixed_pitch ? 9 : 0);  // PANOSE
    for (int i = 0; i < 4; ++i) t.u32(0);  // ulUnicodeRange: not claimed
    t.tag("QLLN");
    t.u16((bold ? 0x20u : 0u) | (italic ? 0x01u : 0u) | (bold || italic ? 0u : 0x40u));
    const auto [first, last] = code_point_range(font);
    t.u16(first);
    t.u16(last);
    t.i16(units(layout, font.ascent));
    t.i16(-units(layout, font.descent));
    t.i16(0);  // sTypoLineGap
    t.u16(uint32_t(std::max(0, units(layout, font.ascent))));
    t.u16(uint32_t(std::max(0, units(layout, font.descent))));
    t.u32(1);  // ulCodePageRange1: Latin 1
    t.u32(0);
    t.i16(0);  // sxHeight, sCapHeight: not measured
    t.i16(0);
    t.u16(0);   // usDefaultChar
    t.u16(32);  // usBreakChar
    t.u16(1);   // usMaxContext
    return {"OS/2", t.take()};
}

Table post_table(const Layout& layout) {
    ByteWriter t;
    t.u32(0x00030000);  // version 3: no glyph names
    t.u32(0);           // italicAngle
    t.i16(-units(layout, std::min<int32_t>(layout.font->descent, 1)));
    t.i16(units(layout, 1));
    t.u32(layout.fixed_pitch ? 1 : 0);
    for (int i = 0; i < 4; ++i) t.u32(0);
    return {"post", t.take()};
}

}  // namespace codecs::sfnt
