// Feeds arbitrary bytes to the console font reader: it must refuse or read them
// without reading outside its input, and a font it reads must answer every glyph
// and pixel question within its bitmaps.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "frontends/common/psf_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto font = frontends::parse_psf(std::span<const uint8_t>(data, size), error);
    if (!font) return 0;
    for (int byte = 0; byte < 256; ++byte) {
        uint32_t glyph = font->glyph_for_cp437(static_cast<uint8_t>(byte));
        for (int y = -1; y <= font->height; ++y)
            for (int x = -1; x <= font->width; ++x) (void)font->pixel(glyph, x, y);
    }
    return 0;
}
