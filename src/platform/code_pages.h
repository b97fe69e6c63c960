#pragma once
// The Windows character sets of font files and the Unicode code point of each of
// their bytes, through the host's code page tables.
#include <cstdint>
#include <optional>

namespace platform {

// The code point byte `byte` stands for in the Windows character set `charset` (a
// font's lfCharSet: 0 ANSI, 255 OEM, 238 Eastern Europe, 204 Cyrillic, ...); none
// for a byte the code page leaves undefined and for the symbol and double-byte sets.
std::optional<char32_t> charset_to_unicode(uint8_t charset, uint8_t byte);

}  // namespace platform
