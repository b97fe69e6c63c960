// Feeds arbitrary bytes to the Windows .fnt / .fon reader: it must refuse them or
// read them without reading outside its input; each font it reads goes through the
// store import and the OpenType writer, which must hold up as well.
#include <cstddef>
#include <cstdint>
#include <span>

#include "codecs/fnt_reader.h"
#include "codecs/sfnt_writer.h"
#include "codecs/store_adapter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const codecs::FntRead read = codecs::read_windows_fonts(std::span<const uint8_t>(data, size));
    for (const codecs::BitmapFont& font : read.fonts) {
        (void)codecs::import_for_store(font);
        (void)codecs::write_otb(font);
    }
    return 0;
}
