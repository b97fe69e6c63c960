#pragma once
// The character table's operations: select, store current, create blank character,
// delete, and the record header.
#include <array>
#include <cstdint>

#include "charstore/state/char_store.h"

struct Program;

namespace charstore {

// The fields of a record's header: the data format and the character's settings.
struct RecordHeader : DataFormat, CharacterSettings {
    DataFormat& data_format() { return *this; }
    const DataFormat& data_format() const { return *this; }
};
RecordHeader read_header(const CharacterEntry& entry);  // zeros when the entry is empty
void write_header(CharacterEntry& entry, const RecordHeader& header);

// Codes here are whole codes, 0 to 65535: bank * 256 + the code within the bank.
bool has_character(const CharStore& store, Code code);
// The lowest code that has a character, or -1.
int32_t lowest_code_with_character(const CharStore& store);

// Makes the code current (CC and the bank) and answers true; false, changing
// nothing, when it has no character. Refreshes the mirrored parameter variables.
bool select(Program& program, Code code);
// Writes the working set's header fields into the current record (entry of the
// current code)
// and refreshes the mirrored parameter variables.
void store_current(Program& program);
// Installs a zeroed record of the last accepted format as the character of CC (the
// entry's earlier record is released), makes it current with that format, and stores
// it. XD, OR, V1-V5 and DC come from the working set unchanged. False, changing
// nothing, when the heap cannot give the block (the failure handler has spoken).
bool create_blank_character(Program& program);

// A whole character read again in the format it has costs no allocation. Before its
// format check, begin_renewal releases all the character of `code` has but its
// record (the working set lets go of it) and answers whether there is a record; the
// record counts as free memory until end_renewal, so that the check measures the
// memory as if it were released. After it, renew_blank_character makes the record
// the blank character create_blank_character would make, when it is of the size the
// accepted format needs; it answers false, changing nothing, when it is not, and
// the record is then released before another is requested.
bool begin_renewal(Program& program, Code code);
void end_renewal(Program& program, Code code);
bool renew_blank_character(Program& program);
// The CC command's effect: the code's character becomes current, else a blank one
// of the current format (prepared as kind 0) is made for it. False, with the current
// character kept, when the format is refused or the heap cannot give the block.
bool select_or_create_blank(Program& program, Code code);
// Prepare with the current format (kind 0) and, when it is accepted, a blank
// character at CC. The start-up and the design screen entry use it.
bool make_blank_current_character(Program& program);
// Start-up: an empty table, CC 0 and the working set DF 1, PW 8, CW 16, CH 16, TO BL,
// LO 0, OR 0, XD 1, YD 1, then a blank character for code 0 (DL 32).
bool start_up_characters(Program& program);

// Releases the character of code (if any) and clears its entry; the working set lets
// go of the bitmap when it was the current one. Makes nothing current.
void release_character(CharStore& store, Code code);
// Releases the character of code (if any). When it was the current character,
// another is made current (see ensure_current_character).
void delete_character(Program& program, Code code);
// Keeps the store with a current character: when CC has none, the lowest code with a
// character becomes current; when there is none, a blank character is created at
// code 0 in the working set's format, or in the start-up format if that one is
// refused. False only when not even that fits in memory.
bool ensure_current_character(Program& program);

}  // namespace charstore
