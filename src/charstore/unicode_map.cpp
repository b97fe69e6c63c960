#include "charstore/unicode_map.h"

#include <cstring>

namespace charstore {

namespace {

// The block: a 32-bit count, then room for the entries (32 bits each). It grows by
// doubling, so a long list is read in without copying it once per entry.
constexpr size_t kCountBytes = 4;

uint32_t get32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

size_t capacity_of(const platform::HeapBlock& block) {
    return block ? (block.size() - kCountBytes) / 4 : 0;
}

}  // namespace

size_t unicode_count(const CharacterEntry& entry) {
    return entry.unicode ? get32(entry.unicode.data()) : 0;
}

uint32_t unicode_entry(const CharacterEntry& entry, size_t i) {
    if (i >= unicode_count(entry)) return 0;
    return get32(entry.unicode.data() + kCountBytes + 4 * i);
}

std::vector<uint32_t> unicode_entries(const CharacterEntry& entry) {
    std::vector<uint32_t> values(unicode_count(entry));
    for (size_t i = 0; i < values.size(); ++i) values[i] = unicode_entry(entry, i);
    return values;
}

bool append_unicode(platform::Heap& heap, CharacterEntry& entry, uint32_t value) {
    if (!entry.record) return false;
    const size_t count = unicode_count(entry);
    if (count == capacity_of(entry.unicode)) {
        const size_t capacity = count < 2 ? 2 : count * 2;
        platform::HeapBlock grown = heap.allocate(kCountBytes + 4 * capacity);
        if (!grown) return false;
        if (entry.unicode) std::memcpy(grown.data(), entry.unicode.data(), kCountBytes + 4 * count);
        entry.unicode = std::move(grown);
    }
    put32(entry.unicode.data() + kCountBytes + 4 * count, value);
    put32(entry.unicode.data(), static_cast<uint32_t>(count + 1));
    return true;
}

void clear_unicode(CharacterEntry& entry) { entry.unicode.release(); }

uint32_t characters_with_unicode(const CharacterTable& table) {
    uint32_t count = 0;
    for (const auto& bank : table.banks) {
        if (!bank) continue;
        for (const CharacterEntry& entry : bank->entries) count += unicode_count(entry) > 0 ? 1 : 0;
    }
    return count;
}

}  // namespace charstore
