#include "frontends/common/script_code.h"

namespace frontends {
namespace {

enum Escape : uint8_t {
    kZeroKey = 0,
    kShot = 1,
    kGroupBegin = 2,
    kGroupEnd = 3,
    kMouse = 4,
    kFirstScan = 5,  // 0 and a byte from here on: an extended key
};

void put_int32(std::vector<uint8_t>& out, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

int32_t get_int32(const std::vector<uint8_t>& in, size_t at) {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

// Units of an item's keys: a plain byte, or 0 with the scan code after it.
size_t key_units(std::span<const uint8_t> keys) {
    size_t units = 0;
    for (size_t i = 0; i < keys.size(); ++i, ++units) {
        if (keys[i] == 0 && i + 1 < keys.size() && keys[i + 1] >= kFirstScan) ++i;
    }
    return units;
}

constexpr size_t kMouseBytes = 2 + 4 + 4 + 1;

}  // namespace

void ScriptCode::add_unit_keys(std::span<const uint8_t> keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != 0) {
            bytes_.push_back(keys[i]);
        } else if (i + 1 < keys.size() && keys[i + 1] >= kFirstScan) {
            bytes_.push_back(0);
            bytes_.push_back(keys[++i]);
        } else {
            bytes_.push_back(0);
            bytes_.push_back(kZeroKey);
        }
    }
}

void ScriptCode::add_keys(std::span<const uint8_t> keys) {
    if (key_units(keys) == 1) {
        add_unit_keys(keys);
        return;
    }
    begin_group();
    add_unit_keys(keys);
    end_group();
}

void ScriptCode::add_mouse(const MouseMotion& motion) {
    bytes_.push_back(0);
    bytes_.push_back(kMouse);
    put_int32(bytes_, motion.dx);
    put_int32(bytes_, motion.dy);
    bytes_.push_back(motion.buttons);
}

void ScriptCode::add_shot() {
    bytes_.push_back(0);
    bytes_.push_back(kShot);
}

void ScriptCode::begin_group() {
    bytes_.push_back(0);
    bytes_.push_back(kGroupBegin);
}

void ScriptCode::end_group() {
    bytes_.push_back(0);
    bytes_.push_back(kGroupEnd);
}

void ScriptCode::add_item(const ScriptItem& item) {
    if (item.kind == ScriptItem::Kind::kShot) {
        add_shot();
        return;
    }
    if (item.mouse.empty()) {
        add_keys(item.keys);
        return;
    }
    if (item.mouse.size() == 1 && item.keys.empty()) {
        add_mouse(item.mouse.front());
        return;
    }
    begin_group();
    add_unit_keys(item.keys);
    for (const MouseMotion& motion : item.mouse) add_mouse(motion);
    end_group();
}

// One key or motion at `at`, added to the item; false when none starts there.
bool ScriptCode::read_unit(size_t& at, ScriptItem& item) const {
    if (at >= bytes_.size()) return false;
    if (bytes_[at] != 0) {
        item.keys.push_back(bytes_[at++]);
        return true;
    }
    if (at + 1 >= bytes_.size()) return false;
    const uint8_t escape = bytes_[at + 1];
    if (escape >= kFirstScan || escape == kZeroKey) {
        item.keys.push_back(0);
        if (escape != kZeroKey) item.keys.push_back(escape);
        at += 2;
        return true;
    }
    if (escape != kMouse || at + kMouseBytes > bytes_.size()) return false;
    item.mouse.push_back({get_int32(bytes_, at + 2), get_int32(bytes_, at + 6), bytes_[at + 10]});
    at += kMouseBytes;
    return true;
}

bool ScriptCode::read_item(size_t& at, ScriptItem& item) const {
    item.kind = ScriptItem::Kind::kInput;
    item.keys.clear();
    item.mouse.clear();
    if (at + 1 < bytes_.size() && bytes_[at] == 0 && bytes_[at + 1] == kShot) {
        item.kind = ScriptItem::Kind::kShot;
        at += 2;
        return true;
    }
    if (at + 1 < bytes_.size() && bytes_[at] == 0 && bytes_[at + 1] == kGroupBegin) {
        at += 2;
        while (at + 1 < bytes_.size() && !(bytes_[at] == 0 && bytes_[at + 1] == kGroupEnd)) {
            if (!read_unit(at, item)) return false;
        }
        if (at + 1 >= bytes_.size()) return false;
        at += 2;
        return true;
    }
    return read_unit(at, item);
}

}  // namespace frontends
