#pragma once
// Reading X11 PCF fonts, plain or gzip-compressed, in any of the byte orders, bit
// orders, paddings and scan units the format allows. Every offset, count and size
// in the file is checked against the file before it is used: a truncated file, or
// one whose tables point outside it, is refused with a line saying so.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codecs/bitmap_font.h"

namespace codecs {

// Files larger than this, compressed or not, are refused (no PCF font comes near).
inline constexpr size_t kMaxPcfBytes = 64u << 20;

struct PcfRead {
    BitmapFont font;         // a glyph for each encoded code, in code order
    uint32_t unencoded = 0;  // glyphs that no code reaches (left out)
    std::string refusal;     // empty when the font was read
    bool ok() const { return refusal.empty(); }
};

PcfRead read_pcf(std::span<const uint8_t> file);

// The content of a gzip file, or the bytes themselves when they are not gzip; false
// when the stream is damaged or inflates beyond kMaxPcfBytes.
bool inflate_if_gzip(std::span<const uint8_t> file, std::vector<uint8_t>& out);

}  // namespace codecs
