#include "charstore/glyph_names.h"

#include <cstring>

namespace charstore {

namespace {

GlyphExtras& extras_of(CharacterEntry& entry) {
    if (!entry.extras) entry.extras = std::make_unique<GlyphExtras>();
    return *entry.extras;
}

// Gives the extras up once they hold nothing, so a font without names or metrics
// costs nothing more.
void drop_if_empty(CharacterEntry& entry) {
    if (entry.extras && !entry.extras->name && entry.extras->metrics == GlyphMetrics{})
        entry.extras.reset();
}

}  // namespace

std::string_view name_of(const CharacterEntry& entry) {
    if (!entry.extras || !entry.extras->name) return {};
    const platform::HeapBlock& name = entry.extras->name;
    return {reinterpret_cast<const char*>(name.data()), name.size()};
}

bool set_name(platform::Heap& heap, CharacterEntry& entry, std::string_view name) {
    if (!entry.record) return true;
    if (name.empty()) {
        if (entry.extras) entry.extras->name.release();
        drop_if_empty(entry);
        return true;
    }
    platform::HeapBlock block = heap.allocate(name.size());
    if (!block) return false;
    std::memcpy(block.data(), name.data(), name.size());
    set_name_block(entry, std::move(block));
    return true;
}

void set_name_block(CharacterEntry& entry, platform::HeapBlock name) {
    extras_of(entry).name = std::move(name);
    drop_if_empty(entry);
}

const GlyphMetrics& metrics_of(const CharacterEntry& entry) {
    static const GlyphMetrics kNone;
    return entry.extras ? entry.extras->metrics : kNone;
}

void set_metrics(CharacterEntry& entry, const GlyphMetrics& metrics) {
    if (!entry.extras && metrics == GlyphMetrics{}) return;
    extras_of(entry).metrics = metrics;
    drop_if_empty(entry);
}

}  // namespace charstore
