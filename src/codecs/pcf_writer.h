#pragma once
// PCF files (X11's compiled bitmap fonts) as bdftopcf writes them: the nine tables
// in type order, both byte and bit order most significant first, rows padded to
// 4 bytes, metrics compressed when every value fits a byte.
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/bitmap_font.h"

namespace codecs {

struct PcfResult {
    std::vector<uint8_t> bytes;
    std::string refusal;  // why nothing could be written; empty when bytes hold the file
    bool ok() const { return refusal.empty(); }
};

// The glyphs are encoded by their single Unicode code points below 10000h when the
// font's CHARSET_REGISTRY property is ISO10646, else by their codes. The properties
// the font gives are written first; FONT, the XLFD fields, the size, spacing, ascent
// and descent follow from the font where it gives none of them.
PcfResult write_pcf(const BitmapFont& font);

}  // namespace codecs
