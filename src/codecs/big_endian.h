#pragma once
// Building and reading the big-endian binary tables of the desktop formats.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace codecs {

// Appends fixed-width fields, most significant byte first (or least, for PCF's
// LSB-first tables); signed values are written in two's complement.
class ByteWriter {
public:
    explicit ByteWriter(bool msb_first = true) : msb_first_(msb_first) {}
    void u8(uint32_t v) { bytes_.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v) { put(v, 2); }
    void u32(uint32_t v) { put(v, 4); }
    void i8(int32_t v) { u8(static_cast<uint32_t>(v)); }
    void i16(int32_t v) { u16(static_cast<uint32_t>(v)); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void tag(std::string_view four) {
        for (size_t i = 0; i < 4; ++i) u8(i < four.size() ? uint8_t(four[i]) : ' ');
    }
    void append(const std::vector<uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    void pad_to(size_t multiple) {
        while (bytes_.size() % multiple != 0) bytes_.push_back(0);
    }
    // Overwrites a 32-bit field written earlier at `at`.
    void patch_u32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_[at + size_t(i)] = static_cast<uint8_t>(v >> (msb_first_ ? 24 - 8 * i : 8 * i));
    }
    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t> take() { return std::move(bytes_); }

private:
    void put(uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes_.push_back(static_cast<uint8_t>(v >> (msb_first_ ? 8 * (n - 1 - i) : 8 * i)));
    }
    bool msb_first_;
    std::vector<uint8_t> bytes_;
};

}  // namespace codecs
