#pragma once
// The character store's state: the 256-entry character table, the working set of the
// current character and the format that the last format check accepted.
#include <array>
#include <cstdint>

#include "platform/heap.h"

namespace charstore {

// The block of one character, header and bitmap together, stays within 65520 bytes.
inline constexpr uint32_t kMaxBlockSize = 65520;

struct CharacterEntry {
    platform::HeapBlock record;  // header followed by the bitmap; empty when no character
    uint16_t block_size = 0;     // header size + DL; 0 exactly when record is empty
};

// A complete data format with what follows from it (derive geometry / format check).
struct Format {
    uint16_t cw = 16, ch = 16;
    uint8_t df = 1, pw = 8, yd = 1;
    uint16_t dl = 0;
    uint16_t bytes_per_line = 0;
    uint16_t band_height = 0;            // DF 3: YD * PW rows
    uint16_t bytes_per_wire_column = 0;  // DF 3
    uint16_t bytes_per_pass = 0;         // DF 3
    uint16_t bytes_per_band = 0;         // DF 3
};

// The current character's parameters; the authority while the character is current.
struct WorkingSet {
    uint8_t cc = 0;
    uint16_t cw = 16, ch = 16;
    int16_t to = 15, lo = 0;
    uint8_t pw = 8, xd = 1, yd = 1, df = 1;
    uint8_t orientation = 0;  // OR: 0 portrait, 1 landscape
    std::array<int32_t, 5> v{};  // V1-V5, the per-character variables
    uint16_t dc = 0;
    uint16_t dl = 0;
    uint16_t last_column = 15, last_row = 15;
    uint16_t bytes_per_line = 2;
    uint16_t band_height = 0, bytes_per_wire_column = 0, bytes_per_pass = 0,
             bytes_per_band = 0;
    uint8_t* bitmap = nullptr;  // into the current record; null when it has none
};

struct CharStore {
    std::array<CharacterEntry, 256> table;
    WorkingSet ws;
    Format accepted;  // the format the last successful format check accepted
};

}  // namespace charstore
