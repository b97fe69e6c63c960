#pragma once
// The operations on the banked character table: finding an entry, installing and
// taking records (which keep the counts of each bank), and walking the codes that
// hold a character.
#include <cstdint>

#include "charstore/state/char_store.h"

namespace charstore {

enum class Direction : int8_t { kForward = 1, kBackward = -1 };

// Codes are 0 to kCodeCount - 1. A code beyond names no entry: it is found nowhere,
// and installing at it takes it round into the table, as set_current_code does.

// The entry of a code, or null when its bank does not exist.
CharacterEntry* find_entry(CharacterTable& table, Code code);

// Makes the block the record of the code (what the code held before, record and
// Unicode map, is released) and keeps the counts.
void install_record(CharacterTable& table, Code code, platform::HeapBlock record);
// Moves the code's record and Unicode map out of the table; the code is free after.
CharacterEntry take_entry(CharacterTable& table, Code code);
// Releases the code's record, Unicode map, name and metrics in place; the code is
// free after. Costs nothing for a code that holds none of them.
void release_entry(CharacterTable& table, Code code);
// Releases the entry's Unicode map, name and metrics; its record stays.
void release_all_but_record(CharacterEntry& entry);
// Installs a whole entry (record and map) at the code, releasing what it held.
void put_entry(CharacterTable& table, Code code, CharacterEntry entry);
// Releases every record and every bank.
void clear_table(CharacterTable& table);

// Characters in the bank (0 for a bank that does not exist).
uint16_t bank_count(const CharacterTable& table, Bank bank);
// The nearest code after (or before) `from` in the given direction that has a
// character, going round from the last code to 0; `from` itself is the last one asked.
// -1 when the table is empty.
int32_t next_code_with_character(const CharacterTable& table, Code from, Direction direction);
// The nearest bank after (or before) `from` that holds characters, going round; -1
// when no other bank holds any.
int32_t next_bank_with_characters(const CharacterTable& table, Bank from, Direction direction);

}  // namespace charstore
