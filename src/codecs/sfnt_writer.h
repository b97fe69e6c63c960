#pragma once
// OpenType files from a bitmap font: an OpenType bitmap font (.otb, one EBDT/EBLC
// strike and no outlines), a collection of several sizes (.otc), and TrueType with
// every run of dots drawn as a rectangle (for systems that take no bitmap-only font).
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/bitmap_font.h"

namespace codecs {

struct SfntResult {
    std::vector<uint8_t> bytes;
    std::string refusal;  // why nothing could be written; empty when bytes hold the file
    bool ok() const { return refusal.empty(); }
};

SfntResult write_otb(const BitmapFont& font);
// TrueType outlines: each horizontal run of dots of a row one rectangle, unitsPerEm a
// multiple of the pixel size, so at that size the outlines fill exactly the dots.
SfntResult write_pixel_truetype(const BitmapFont& font);
// An OpenType collection (.otc) of OpenType bitmap fonts, one face for each font (the
// sizes of one family, say), in the order given.
SfntResult write_otc(const std::vector<BitmapFont>& fonts);

}  // namespace codecs
