#include "charstore/uncoded_glyphs.h"

#include <utility>

#include "charstore/character_table.h"
#include "charstore/code_table.h"
#include "state/program.h"

namespace charstore {

bool exchange_uncoded_glyph(Program& program, uint16_t code, size_t index, bool make_current) {
    CharStore& store = program.chars;
    std::vector<CharacterEntry>& list = store.font.uncoded;
    if (index > list.size()) return false;
    if (index == list.size()) list.emplace_back();
    CharacterEntry* entry = find_entry(store.table, code);
    if (entry != nullptr && entry->record &&
        entry->record.data() + kHeaderSize == store.ws.bitmap) {
        store.ws.bitmap = nullptr;
        store.ws.bitmap_bytes = 0;
    }
    CharacterEntry taken = take_entry(store.table, code);
    if (list[index].record) put_entry(store.table, code, std::move(list[index]));
    list[index] = std::move(taken);
    if (!list.back().record) list.pop_back();
    if (has_character(store, code) && (make_current || store.ws.bitmap == nullptr))
        select(program, code);
    return true;
}

}  // namespace charstore
