// Feeds arbitrary bytes, plain or as gzip, to the PCF reader: it must refuse them or
// read them without reading outside its input or allocating from an unchecked
// size; a font it reads goes through the PCF and OpenType writers and the store
// import, which must hold up as well.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "codecs/pcf_reader.h"
#include "codecs/pcf_writer.h"
#include "codecs/sfnt_writer.h"
#include "codecs/store_adapter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file;
    if (!codecs::inflate_if_gzip(std::span<const uint8_t>(data, size), file)) return 0;
    const codecs::PcfRead read = codecs::read_pcf(file);
    if (!read.ok()) return 0;
    (void)codecs::import_for_store(read.font);
    (void)codecs::write_pcf(read.font);
    (void)codecs::write_otb(read.font);
    return 0;
}
