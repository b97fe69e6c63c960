#pragma once
// A parsed key script held compactly, one or two bytes a key, so that a long script
// costs little more than its text. Items are appended in typing order and read
// back one at a time.
//
// Encoding: a byte b other than 0 is an item of the one plain key b. A 0 begins one
// of these:
//   0 s      (s >= 5) an item of the extended key 0 s
//   0 0      an item of the key byte 0 alone
//   0 1      <Shot>
//   0 2 ..   <Ahead>: the keys and motions up to 0 3 are one item
//   0 4 ..   a mouse motion: dx and dy (4 bytes each, low byte first), buttons
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "frontends/common/key_notation.h"

namespace frontends {

class ScriptCode {
public:
    // Appends one item of keys: a plain key or an extended key's two bytes (any
    // bytes are accepted; more than one key becomes a group).
    void add_keys(std::span<const uint8_t> keys);
    void add_mouse(const MouseMotion& motion);
    void add_shot();
    // Between these, keys and motions form one item (<Ahead> .. </Ahead>).
    void begin_group();
    void end_group();
    // Appends an item as the parser makes it.
    void add_item(const ScriptItem& item);
    void clear() { bytes_.clear(); }

    // The item that starts at `at`, with `at` moved past it; false at the end.
    // `item` is reused, so reading costs no allocation once its vectors have grown.
    bool read_item(size_t& at, ScriptItem& item) const;
    size_t size() const { return bytes_.size(); }  // bytes held

private:
    void add_unit_keys(std::span<const uint8_t> keys);
    bool read_unit(size_t& at, ScriptItem& item) const;
    std::vector<uint8_t> bytes_;
};

}  // namespace frontends
