#include "codecs/sfnt_writer.h"

#include "codecs/sfnt_tables.h"

namespace codecs {

SfntResult write_otb(const BitmapFont& font) {
    SfntResult result;
    result.refusal = sfnt::check_strike_limits(font);
    if (!result.ok()) return result;
    const sfnt::Layout layout = sfnt::lay_out(font);
    std::vector<sfnt::Table> tables = sfnt::strike_tables(layout);
    tables.push_back(sfnt::head_table(layout, 0));
    tables.push_back(sfnt::hhea_table(layout));
    tables.push_back(sfnt::hmtx_table(layout, sfnt::Bearings::kBoxes));
    tables.push_back(sfnt::maxp_table(layout, nullptr));
    tables.push_back(sfnt::name_table(font));
    tables.push_back(sfnt::os2_table(layout));
    tables.push_back(sfnt::post_table(layout));
    tables.push_back(sfnt::cmap_table(layout));
    result.bytes = sfnt::assemble(std::move(tables));
    return result;
}

SfntResult write_pixel_truetype(const BitmapFont& font) {
    SfntResult result;
    if (font.pixel_size < 1) result.refusal = "The font has no height to draw its outlines at.";
    if (font.glyphs.size() > 65534)
        result.refusal = "More than 65534 glyphs for one TrueType font.";
    if (!result.ok()) return result;
    const sfnt::Layout layout = sfnt::lay_out(font);
    result.refusal = sfnt::check_outline_limits(layout);
    if (!result.ok()) return result;
    sfnt::OutlineCounts counts;
    std::vector<sfnt::Table> tables = sfnt::outline_tables(layout, counts);
    tables.push_back(sfnt::head_table(layout, 1));
    tables.push_back(sfnt::hhea_table(layout));
    tables.push_back(sfnt::hmtx_table(layout, sfnt::Bearings::kOutlines));
    tables.push_back(sfnt::maxp_table(layout, &counts));
    tables.push_back(sfnt::name_table(font));
    tables.push_back(sfnt::os2_table(layout));
    tables.push_back(sfnt::post_table(layout));
    tables.push_back(sfnt::cmap_table(layout));
    result.bytes = sfnt::assemble(std::move(tables));
    return result;
}

SfntResult write_otc(const std::vector<BitmapFont>& fonts) {
    SfntResult result;
    if (fonts.empty()) {
        result.refusal = "A collection needs at least one font.";
        return result;
    }
    std::vector<std::vector<uint8_t>> faces;
    for (const BitmapFont& font : fonts) {
        SfntResult face = write_otb(font);
        if (!face.ok()) return face;
        faces.push_back(std::move(face.bytes));
    }
    result.bytes = sfnt::collect(faces);
    return result;
}

}  // namespace codecs
