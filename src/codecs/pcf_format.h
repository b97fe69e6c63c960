#pragma once
// The constants of X11's Portable Compiled Format: the table types of its table of
// contents and the bits of a table's format word.
#include <cstdint>

namespace codecs::pcf {

inline constexpr uint8_t kMagic[4] = {1, 'f', 'c', 'p'};

enum TableType : uint32_t {
    kProperties = 1u << 0,
    kAccelerators = 1u << 1,
    kMetrics = 1u << 2,
    kBitmaps = 1u << 3,
    kInkMetrics = 1u << 4,
    kEncodings = 1u << 5,
    kSwidths = 1u << 6,
    kGlyphNames = 1u << 7,
    kBdfAccelerators = 1u << 8,
};

inline constexpr uint32_t kFormatMask = 0xFFFFFF00u;
inline constexpr uint32_t kDefaultFormat = 0x000;
inline constexpr uint32_t kAcceleratorsWithInkBounds = 0x100;
inline constexpr uint32_t kCompressedMetrics = 0x100;
inline constexpr uint32_t kGlyphPadMask = 0x03;  // rows padded to 1 << n bytes
inline constexpr uint32_t kMostSignificantByteFirst = 0x04;
inline constexpr uint32_t kMostSignificantBitFirst = 0x08;
inline constexpr uint32_t kScanUnitMask = 0x30;  // bytes swapped in units of 1 << n

// bdftopcf's defaults: both orders most significant first, rows padded to 4 bytes,
// scan unit 1.
inline constexpr uint32_t kWrittenOrder = kMostSignificantByteFirst | kMostSignificantBitFirst | 2;

inline constexpr uint16_t kNoGlyph = 0xFFFF;

}  // namespace codecs::pcf
