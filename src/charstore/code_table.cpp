#include "charstore/code_table.h"

#include <utility>

namespace charstore {

namespace {

uint8_t bank_of(uint16_t code) { return static_cast<uint8_t>(code >> 8); }
uint8_t index_in_bank(uint16_t code) { return static_cast<uint8_t>(code); }

CharacterEntry& entry_at(CharacterTable& table, uint16_t code) {
    std::unique_ptr<CharacterBank>& bank = table.banks[bank_of(code)];
    if (!bank) bank = std::make_unique<CharacterBank>();
    return bank->entries[index_in_bank(code)];
}

// Keeps the counts when an entry goes from holding a record to not, or back.
void count_change(CharacterTable& table, uint16_t code, bool had, bool has) {
    if (had == has) return;
    CharacterBank& bank = *table.banks[bank_of(code)];
    if (has) {
        ++bank.count;
        ++table.count;
    } else {
        --bank.count;
        --table.count;
    }
}

// The lowest (or highest) code of the bank that holds a character; -1 for none.
int32_t edge_code_of_bank(const CharacterBank& bank, uint8_t number, Direction direction) {
    for (int i = 0; i < 256; ++i) {
        const int index = direction == Direction::kForward ? i : 255 - i;
        if (bank.entries[static_cast<size_t>(index)].record) return number * 256 + index;
    }
    return -1;
}

}  // namespace

const CharacterEntry& CharacterTable::operator[](uint16_t code) const {
    static const CharacterEntry kEmpty;
    const std::unique_ptr<CharacterBank>& bank = banks[bank_of(code)];
    return bank ? bank->entries[index_in_bank(code)] : kEmpty;
}

CharacterEntry* find_entry(CharacterTable& table, uint16_t code) {
    std::unique_ptr<CharacterBank>& bank = table.banks[bank_of(code)];
    return bank ? &bank->entries[index_in_bank(code)] : nullptr;
}

void install_record(CharacterTable& table, uint16_t code, platform::HeapBlock record) {
    CharacterEntry& entry = entry_at(table, code);
    const bool had = static_cast<bool>(entry.record);
    entry.unicode.release();
    entry.extras.reset();
    entry.block_size = static_cast<uint16_t>(record.size());
    entry.record = std::move(record);
    count_change(table, code, had, static_cast<bool>(entry.record));
}

CharacterEntry take_entry(CharacterTable& table, uint16_t code) {
    CharacterEntry* entry = find_entry(table, code);
    if (entry == nullptr) return {};
    const bool had = static_cast<bool>(entry->record);
    CharacterEntry taken = std::move(*entry);
    *entry = CharacterEntry{};
    count_change(table, code, had, false);
    return taken;
}

void put_entry(CharacterTable& table, uint16_t code, CharacterEntry entry) {
    CharacterEntry& target = entry_at(table, code);
    const bool had = static_cast<bool>(target.record);
    target = std::move(entry);
    count_change(table, code, had, static_cast<bool>(target.record));
}

void clear_table(CharacterTable& table) {
    for (std::unique_ptr<CharacterBank>& bank : table.banks) bank.reset();
    table.count = 0;
}

uint16_t bank_count(const CharacterTable& table, uint8_t bank) {
    return table.banks[bank] ? table.banks[bank]->count : 0;
}

int32_t next_code_with_character(const CharacterTable& table, uint16_t from, Direction direction) {
    if (table.count == 0) return -1;
    const int step = static_cast<int>(direction);
    const uint8_t own = bank_of(from);
    const int start = index_in_bank(from);
    // The rest of from's own bank, then the other banks in turn (an empty one costs one
    // look at its count), then from's own bank again from its far end up to from.
    if (const CharacterBank* bank = table.banks[own].get(); bank != nullptr && bank->count > 0) {
        for (int i = start + step; i >= 0 && i < 256; i += step) {
            if (bank->entries[static_cast<size_t>(i)].record) return own * 256 + i;
        }
    }
    const int32_t other = next_bank_with_characters(table, own, direction);
    if (other >= 0)
        return edge_code_of_bank(*table.banks[static_cast<size_t>(other)],
                                 static_cast<uint8_t>(other), direction);
    const CharacterBank& bank = *table.banks[own];
    for (int i = step > 0 ? 0 : 255; step > 0 ? i <= start : i >= start; i += step) {
        if (bank.entries[static_cast<size_t>(i)].record) return own * 256 + i;
    }
    return -1;
}

int32_t next_bank_with_characters(const CharacterTable& table, uint8_t from, Direction direction) {
    for (int b = 1; b < 256; ++b) {
        const uint8_t number = static_cast<uint8_t>(from + static_cast<int>(direction) * b);
        if (bank_count(table, number) > 0) return number;
    }
    return -1;
}

}  // namespace charstore
