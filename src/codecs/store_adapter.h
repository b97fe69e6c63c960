#pragma once
// Between the character store and the codecs' bitmap font: one function each way.
#include <cstdint>
#include <string_view>

#include "codecs/bitmap_font.h"
#include "state/char_store.h"
#include "state/settings.h"

namespace codecs {

// How a character's advance is taken while the store keeps none of its own: as the
// BDF configuration's AD setting says (0 the cell width FW, 1 the character's LO + CW).
enum class AdvanceRule : uint8_t { kCellWidth = 0, kBoxRight = 1 };

struct StoreExport {
    BitmapFont font;
    uint32_t not_row_format = 0;  // characters left out: not of data format 1
};

// Every character of data format 1, in code order, with its box placed as BDF places
// it (LO, TO - CH + 1). Its Unicode code points are the single ones of its map; when
// no character of the font has a map, each character stands for its own code. The
// cell gives the strike: pixel size FH, ascent BL + 1, descent FH - BL - 1. The
// family and style come from the font's properties, else from the file name.
StoreExport font_from_store(const charstore::CharStore& store, const shell::Settings& settings,
                            AdvanceRule rule, std::string_view file_name);

}  // namespace codecs
