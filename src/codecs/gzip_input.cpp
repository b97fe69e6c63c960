// gzip-compressed fonts (.pcf.gz), inflated with zlib.
#include <zlib.h>

#include "codecs/pcf_reader.h"

namespace codecs {

bool inflate_if_gzip(std::span<const uint8_t> file, std::vector<uint8_t>& out) {
    out.clear();
    if (file.size() < 2 || file[0] != 0x1F || file[1] != 0x8B) {
        if (file.size() > kMaxPcfBytes) return false;
        out.assign(file.begin(), file.end());
        return true;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(file.data());
    stream.avail_in = static_cast<uInt>(std::min<size_t>(file.size(), UINT32_MAX));
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        if (out.size() > kMaxPcfBytes) status = Z_MEM_ERROR;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

}  // namespace codecs
