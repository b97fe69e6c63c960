// The cmap table: code points to glyphs, format 4 for the BMP (platform 3
// encoding 1) and, when a glyph stands for a code point beyond it, format 12 for
// all of them (platform 3 encoding 10).
#include <algorithm>
#include <map>

#include "codecs/big_endian.h"
#include "codecs/sfnt_tables.h"

namespace codecs::sfnt {

namespace {

using CodeMap = std::map<uint32_t, uint16_t>;  // code point -> glyph index

constexpr uint32_t kLastBmp = 0xFFFF;
constexpr size_t kFormat4Limit = 0xFFFF;  // its length field has 16 bits

// A code point given by two glyphs goes to the first of them.
CodeMap code_map(const Layout& layout) {
    CodeMap map;
    for (uint16_t i = 1; i < layout.glyph_count; ++i)
        for (uint32_t cp : glyph_at(layout, i)->unicode)
            if (cp <= 0x10FFFF) map.emplace(cp, i);
    return map;
}

struct Run {
    uint32_t first, last;
    std::vector<uint16_t> glyphs;
    bool consecutive() const {
        for (size_t i = 1; i < glyphs.size(); ++i)
            if (glyphs[i] != glyphs[0] + i) return false;
        return true;
    }
};

// Runs of consecutive code points below U+FFFF (which ends format 4 by itself).
std::vector<Run> bmp_runs(const CodeMap& map) {
    std::vector<Run> runs;
    for (const auto& [cp, glyph] : map) {
        if (cp >= kLastBmp) break;
        if (runs.empty() || runs.back().last + 1 != cp) runs.push_back({cp, cp, {}});
        runs.back().last = cp;
        runs.back().glyphs.push_back(glyph);
    }
    runs.push_back({kLastBmp, kLastBmp, {0}});
    return runs;
}

std::vector<uint8_t> format4(const CodeMap& map) {
    const std::vector<Run> runs = bmp_runs(map);
    const uint16_t segments = static_cast<uint16_t>(runs.size());
    uint16_t power = 1;
    while (power * 2u <= segments) power = static_cast<uint16_t>(power * 2);
    ByteWriter end, start, delta, range, ids;
    size_t id_count = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        end.u16(r.last);
        start.u16(r.first);
        if (r.first == kLastBmp || r.consecutive()) {
            delta.u16(r.first == kLastBmp ? 1u : uint32_t(r.glyphs[0] - r.first));
            range.u16(0);
            continue;
        }
        delta.u16(0);
        // From this idRangeOffset entry to the run's first entry of glyphIdArray.
        range.u16(static_cast<uint32_t>(2 * (segments - i) + 2 * id_count));
        for (uint16_t g : r.glyphs) ids.u16(g);
        id_count += r.glyphs.size();
    }
    ByteWriter t;
    t.u16(4);
    t.u16(static_cast<uint32_t>(16 + 8 * size_t(segments) + 2 * id_count));
    t.u16(0);  // language
    t.u16(segments * 2u);
    t.u16(power * 2u);
    uint16_t selector = 0;
    while ((1u << (selector + 1)) <= power) ++selector;
    t.u16(selector);
    t.u16(segments * 2u - power * 2u);
    t.append(end.bytes());
    t.u16(0);  // reservedPad
    t.append(start.bytes());
    t.append(delta.bytes());
    t.append(range.bytes());
    t.append(ids.bytes());
    return t.take();
}

std::vector<uint8_t> format12(const CodeMap& map) {
    struct Group {
        uint32_t first, last, glyph;
    };
    std::vector<Group> groups;
    for (const auto& [cp, glyph] : map) {
        if (!groups.empty() && groups.back().last + 1 == cp &&
            groups.back().glyph + (cp - groups.back().first) == glyph) {
            groups.back().last = cp;
        } else {
            groups.push_back({cp, cp, glyph});
        }
    }
    ByteWriter t;
    t.u16(12);
    t.u16(0);
    t.u32(static_cast<uint32_t>(16 + 12 * groups.size()));
    t.u32(0);  // language
    t.u32(static_cast<uint32_t>(groups.size()));
    for (const Group& g : groups) {
        t.u32(g.first);
        t.u32(g.last);
        t.u32(g.glyph);
    }
    return t.take();
}

}  // namespace

Table cmap_table(const Layout& layout) {
    const CodeMap map = code_map(layout);
    std::vector<uint8_t> bmp = format4(map);
    const bool beyond_bmp = !map.empty() && map.rbegin()->first > kLastBmp - 1;
    // A BMP subtable too long for its 16-bit length leaves the full one alone.
    const bool with_bmp = bmp.size() <= kFormat4Limit;
    const bool with_full = beyond_bmp || !with_bmp;
    struct Subtable {
        uint16_t encoding;
        std::vector<uint8_t> data;
    };
    std::vector<Subtable> subtables;
    if (with_bmp) subtables.push_back({1, std::move(bmp)});
    if (with_full) subtables.push_back({10, format12(map)});
    ByteWriter t;
    t.u16(0);
    t.u16(static_cast<uint32_t>(subtables.size()));
    uint32_t offset = 4 + 8 * uint32_t(subtables.size());
    for (const Subtable& s : subtables) {
        t.u16(3);
        t.u16(s.encoding);
        t.u32(offset);
        offset += static_cast<uint32_t>(s.data.size());
    }
    for (const Subtable& s : subtables) t.append(s.data);
    return {"cmap", t.take()};
}

}  // namespace codecs::sfnt
