#include "charstore/code_table.h"

#include <utility>

namespace charstore {

namespace {

Bank bank_of(Code code) { return static_cast<Bank>(code >> 8); }
uint8_t index_in_bank(Code code) { return static_cast<uint8_t>(code); }

CharacterEntry& entry_at(CharacterTable& table, Code code) {
    std::unique_ptr<CharacterBank>& bank = table.banks[bank_of(code)];
    if (!bank) bank = std::make_unique<CharacterBank>();
    return bank->entries[index_in_bank(code)];
}

// Keeps the counts when an entry goes from holding a record to not, or back.
void count_change(CharacterTable& table, Code code, bool had, bool has) {
    if (had == has) return;
    CharacterBank& bank = *table.banks[bank_of(code)];
    uint32_t& plane = table.plane_counts[bank_of(code) / kBanksPerPlane];
    if (has) {
        ++bank.count;
        ++plane;
        ++table.count;
    } else {
        --bank.count;
        --plane;
        --table.count;
    }
}

// The lowest (or highest) code of the bank that holds a character; -1 for none.
int32_t edge_code_of_bank(const CharacterBank& bank, Bank number, Direction direction) {
    for (int i = 0; i < 256; ++i) {
        const int index = direction == Direction::kForward ? i : 255 - i;
        if (bank.entries[static_cast<size_t>(index)].record)
            return static_cast<int32_t>(number) * 256 + index;
    }
    return -1;
}

}  // namespace

const CharacterEntry& CharacterTable::operator[](Code code) const {
    static const CharacterEntry kEmpty;
    if (code >= kCodeCount) return kEmpty;
    const std::unique_ptr<CharacterBank>& bank = banks[bank_of(code)];
    return bank ? bank->entries[index_in_bank(code)] : kEmpty;
}

CharacterEntry* find_entry(CharacterTable& table, Code code) {
    if (code >= kCodeCount) return nullptr;
    std::unique_ptr<CharacterBank>& bank = table.banks[bank_of(code)];
    return bank ? &bank->entries[index_in_bank(code)] : nullptr;
}

void install_record(CharacterTable& table, Code code, platform::HeapBlock record) {
    code %= kCodeCount;  // as set_current_code takes it: no entry beyond the table
    CharacterEntry& entry = entry_at(table, code);
    const bool had = static_cast<bool>(entry.record);
    entry.unicode.release();
    entry.extras.reset();
    entry.block_size = static_cast<uint16_t>(record.size());
    entry.record = std::move(record);
    count_change(table, code, had, static_cast<bool>(entry.record));
}

CharacterEntry take_entry(CharacterTable& table, Code code) {
    CharacterEntry* entry = find_entry(table, code);
    if (entry == nullptr) return {};
    const bool had = static_cast<bool>(entry->record);
    CharacterEntry taken = std::move(*entry);
    *entry = CharacterEntry{};
    count_change(table, code, had, false);
    return taken;
}

void release_entry(CharacterTable& table, Code code) {
    CharacterEntry* entry = find_entry(table, code);
    if (entry == nullptr || (!entry->record && !entry->unicode && !entry->extras)) return;
    const bool had = static_cast<bool>(entry->record);
    entry->record.release();
    entry->unicode.release();
    entry->extras.reset();
    entry->block_size = 0;
    count_change(table, code, had, false);
}

void release_all_but_record(CharacterEntry& entry) {
    entry.unicode.release();
    entry.extras.reset();
}

void put_entry(CharacterTable& table, Code code, CharacterEntry entry) {
    code %= kCodeCount;
    CharacterEntry& target = entry_at(table, code);
    const bool had = static_cast<bool>(target.record);
    target = std::move(entry);
    count_change(table, code, had, static_cast<bool>(target.record));
}

void clear_table(CharacterTable& table) {
    for (std::unique_ptr<CharacterBank>& bank : table.banks) bank.reset();
    table.plane_counts.fill(0);
    table.count = 0;
}

uint16_t bank_count(const CharacterTable& table, Bank bank) {
    return bank < kBankCount && table.banks[bank] ? table.banks[bank]->count : 0;
}

int32_t next_code_with_character(const CharacterTable& table, Code from, Direction direction) {
    if (table.count == 0) return -1;
    from %= kCodeCount;
    const int step = static_cast<int>(direction);
    const Bank own = bank_of(from);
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
        return edge_code_of_bank(*table.banks[static_cast<size_t>(other)], static_cast<Bank>(other),
                                 direction);
    const CharacterBank& bank = *table.banks[own];
    for (int i = step > 0 ? 0 : 255; step > 0 ? i <= start : i >= start; i += step) {
        if (bank.entries[static_cast<size_t>(i)].record) return own * 256 + i;
    }
    return -1;
}

int32_t next_bank_with_characters(const CharacterTable& table, Bank from, Direction direction) {
    constexpr int64_t kBanks = kBankCount;
    const int step = static_cast<int>(direction);
    int64_t b = 1;  // banks gone so far
    while (b < kBanks) {
        const int64_t number = ((int64_t{from} + step * b) % kBanks + kBanks) % kBanks;
        const int64_t plane = number / kBanksPerPlane;
        if (table.plane_counts[static_cast<size_t>(plane)] == 0) {
            // A plane without characters: on to the bank after its far edge.
            const int64_t edge = plane * kBanksPerPlane + (step > 0 ? kBanksPerPlane - 1 : 0);
            b += (step > 0 ? edge - number : number - edge) + 1;
            continue;
        }
        if (bank_count(table, static_cast<Bank>(number)) > 0) return static_cast<int32_t>(number);
        ++b;
    }
    return -1;
}

}  // namespace charstore
