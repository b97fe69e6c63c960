#include "charstore/glyph_names.h"

#include <cstring>

namespace charstore {

std::string_view name_of(const CharacterEntry& entry) {
    if (!entry.name) return {};
    return {reinterpret_cast<const char*>(entry.name.data()), entry.name.size()};
}

bool set_name(platform::Heap& heap, CharacterEntry& entry, std::string_view name) {
    if (!entry.record) return true;
    if (name.empty()) {
        entry.name.release();
        return true;
    }
    platform::HeapBlock block = heap.allocate(name.size());
    if (!block) return false;
    std::memcpy(block.data(), name.data(), name.size());
    entry.name = std::move(block);
    return true;
}

}  // namespace charstore
