#pragma once
// Reading one PCF table: fields in the table's own byte order, every read checked
// against the table's end. Internal to codecs/.
#include <cstddef>
#include <cstdint>
#include <span>

namespace codecs::pcf {

class TableReader {
public:
    TableReader(std::span<const uint8_t> table, bool msb_first) : data_(table), msb_(msb_first) {}
    bool ok() const { return ok_; }
    size_t position() const { return pos_; }
    size_t left() const { return ok_ ? data_.size() - pos_ : 0; }
    void skip(size_t n) {
        if (n > left())
            ok_ = false;
        else
            pos_ += n;
    }
    uint32_t u8() { return take(1); }
    uint32_t u16() { return take(2); }
    uint32_t u32() { return take(4); }
    int32_t i16() { return static_cast<int16_t>(take(2)); }
    int32_t i32() { return static_cast<int32_t>(take(4)); }
    // n bytes from the current position, or an empty span (and not ok) past the end.
    std::span<const uint8_t> bytes(size_t n) {
        if (n > left()) {
            ok_ = false;
            return {};
        }
        std::span<const uint8_t> part = data_.subspan(pos_, n);
        pos_ += n;
        return part;
    }

private:
    uint32_t take(int n) {
        if (size_t(n) > left()) {
            ok_ = false;
            return 0;
        }
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            const uint32_t b = data_[pos_ + size_t(msb_ ? i : n - 1 - i)];
            v = v << 8 | b;
        }
        pos_ += size_t(n);
        return v;
    }
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool msb_;
    bool ok_ = true;
};

}  // namespace codecs::pcf
