#include <algorithm>

#include "codecs/big_endian.h"
#include "codecs/sfnt_tables.h"

namespace codecs::sfnt {

namespace {

constexpr uint32_t kTrueTypeVersion = 0x00010000;
constexpr uint32_t kChecksumMagic = 0xB1B0AFBA;
constexpr size_t kHeadAdjustmentOffset = 8;  // checkSumAdjustment within head

// The sum of the data as big-endian 32-bit words, the last one filled with zeros.
uint32_t checksum(const std::vector<uint8_t>& data) {
    uint32_t sum = 0;
    for (size_t i = 0; i < data.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < data.size() ? data[i + k] : 0u);
        sum += word;
    }
    return sum;
}

uint16_t highest_power_of_two_at_most(uint16_t n) {
    uint16_t p = 1;
    while (p * 2u <= n) p = static_cast<uint16_t>(p * 2);
    return p;
}

uint16_t log2_of(uint16_t power) {
    uint16_t log = 0;
    while ((1u << (log + 1)) <= power) ++log;
    return log;
}

}  // namespace

std::vector<uint8_t> assemble(std::vector<Table> tables) {
    std::sort(tables.begin(), tables.end(),
              [](const Table& a, const Table& b) { return a.tag < b.tag; });
    const uint16_t count = static_cast<uint16_t>(tables.size());
    const uint16_t power = highest_power_of_two_at_most(count);
    ByteWriter out;
    out.u32(kTrueTypeVersion);
    out.u16(count);
    out.u16(power * 16u);
    out.u16(log2_of(power));
    out.u16(count * 16u - power * 16u);
    size_t offset = 12 + 16 * size_t(count);
    size_t head_offset = 0;
    for (const Table& t : tables) {
        out.tag(t.tag);
        out.u32(checksum(t.data));
        out.u32(static_cast<uint32_t>(offset));
        out.u32(static_cast<uint32_t>(t.data.size()));
        if (t.tag == "head") head_offset = offset;
        offset += (t.data.size() + 3) / 4 * 4;
    }
    for (const Table& t : tables) {
        out.append(t.data);
        out.pad_to(4);
    }
    std::vector<uint8_t> file = out.take();
    if (head_offset != 0) {
        // head's checksum was taken with the adjustment 0, as the format wants it.
        const uint32_t adjustment = kChecksumMagic - checksum(file);
        for (int i = 0; i < 4; ++i)
            file[head_offset + kHeadAdjustmentOffset + size_t(i)] =
                static_cast<uint8_t>(adjustment >> (24 - 8 * i));
    }
    return file;
}

std::vector<uint8_t> collect(const std::vector<std::vector<uint8_t>>& faces) {
    ByteWriter out;
    out.tag("ttcf");
    out.u32(0x00010000);
    out.u32(static_cast<uint32_t>(faces.size()));
    size_t at = 12 + 4 * faces.size();
    std::vector<size_t> starts;
    for (const std::vector<uint8_t>& face : faces) {
        starts.push_back(at);
        out.u32(static_cast<uint32_t>(at));
        at += (face.size() + 3) / 4 * 4;
    }
    for (size_t f = 0; f < faces.size(); ++f) {
        const size_t base = out.size();
        out.append(faces[f]);
        out.pad_to(4);
        // Each table record's offset (at 8 within its 16 bytes) moves by the face's start.
        const uint16_t count = static_cast<uint16_t>(faces[f][4] << 8 | faces[f][5]);
        for (uint16_t t = 0; t < count; ++t) {
            const size_t field = base + 12 + 16 * size_t(t) + 8;
            const std::vector<uint8_t>& b = out.bytes();
            const uint32_t offset = uint32_t(b[field]) << 24 | uint32_t(b[field + 1]) << 16 |
                                    uint32_t(b[field + 2]) << 8 | b[field + 3];
            out.patch_u32(field, offset + static_cast<uint32_t>(starts[f]));
        }
    }
    return out.take();
}

}  // namespace codecs::sfnt
