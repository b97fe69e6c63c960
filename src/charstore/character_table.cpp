#include "charstore/character_table.h"

#include <cstring>

#include "charstore/code_table.h"
#include "charstore/conversions.h"
#include "charstore/dot_layout.h"
#include "charstore/glyph_names.h"
#include "state/parameter_mirror.h"
#include "state/program.h"

namespace charstore {

namespace {

// Header byte offsets; the fields are little-endian.
enum : size_t {
    kCw = 0,
    kCh = 2,
    kTo = 4,
    kLo = 6,
    kPw = 8,
    kXd = 9,
    kYd = 10,
    kDf = 11,
    kOr = 12,
    kV = 13,
    kDc = 33,
};

uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
uint32_t get32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The code whose entry holds the current bitmap, or -1 when there is none.
int32_t holder_of_current(CharStore& store) {
    if (store.ws.bitmap.empty()) return -1;
    const Code own = current_code(store.ws);
    if (CharacterEntry* entry = find_entry(store.table, own);
        entry && store.ws.bitmap.is_of(entry->record))
        return static_cast<int32_t>(own);
    for (size_t b = 0; b < store.table.banks.size(); ++b) {
        if (!store.table.banks[b]) continue;
        for (size_t i = 0; i < 256; ++i) {
            if (store.ws.bitmap.is_of(store.table.banks[b]->entries[i].record))
                return static_cast<int32_t>(b * 256 + i);
        }
    }
    return -1;
}

// Releases whatever the code holds; the working set lets go of it first when it was
// the current bitmap, so that nothing refers to released memory.
void clear_entry(CharStore& store, Code code) {
    CharacterEntry* entry = find_entry(store.table, code);
    if (entry == nullptr) return;
    if (store.ws.bitmap.is_of(entry->record)) {
        store.ws.bitmap.let_go();
    }
    release_entry(store.table, code);
}

void set_start_up_format(Program& program) {
    WorkingSet& ws = program.chars.ws;
    ws.data_format() = DataFormat{};  // DF 1, PW 8, CW 16, CH 16, YD 1, LO 0
    ws.to = static_cast<int16_t>(program.settings.bl);
    ws.orientation = 0;
    ws.xd = 1;
    derive_format(ws);
}

// The header's fields, stored straight into the records that keep them (so that a
// select stores each field of the working set once, in its own width).
void decode_header(const uint8_t* p, DataFormat& f, CharacterSettings& s) {
    f.cw = get16(p + kCw);
    f.ch = get16(p + kCh);
    f.to = static_cast<int16_t>(get16(p + kTo));
    f.lo = static_cast<int16_t>(get16(p + kLo));
    f.pw = p[kPw];
    s.xd = p[kXd];
    f.yd = p[kYd];
    f.df = p[kDf];
    s.orientation = p[kOr];
    for (size_t i = 0; i < s.v.size(); ++i) s.v[i] = static_cast<int32_t>(get32(p + kV + 4 * i));
    s.dc = get16(p + kDc);
}

}  // namespace

RecordHeader read_header(const CharacterEntry& entry) {
    RecordHeader h;
    if (!entry.record || entry.record.size() < kHeaderSize) {
        h.data_format() = DataFormat{0, 0, 0, 0, 0, 0, 0};
        h.settings() = CharacterSettings{0, 0, {}, 0};
        return h;
    }
    decode_header(entry.record.data(), h.data_format(), h.settings());
    return h;
}

void write_header(CharacterEntry& entry, const RecordHeader& h) {
    if (!entry.record || entry.record.size() < kHeaderSize) return;
    uint8_t* p = entry.record.data();
    put16(p + kCw, h.cw);
    put16(p + kCh, h.ch);
    put16(p + kTo, static_cast<uint16_t>(h.to));
    put16(p + kLo, static_cast<uint16_t>(h.lo));
    p[kPw] = h.pw;
    p[kXd] = h.xd;
    p[kYd] = h.yd;
    p[kDf] = h.df;
    p[kOr] = h.orientation;
    for (size_t i = 0; i < h.v.size(); ++i) put32(p + kV + 4 * i, static_cast<uint32_t>(h.v[i]));
    put16(p + kDc, h.dc);
}

void release_character(CharStore& store, Code code) { clear_entry(store, code); }

bool has_character(const CharStore& store, Code code) {
    return static_cast<bool>(store.table[code].record);
}

int32_t lowest_code_with_character(const CharStore& store) {
    return next_code_with_character(store.table, kCodeCount - 1, Direction::kForward);
}

bool select(Program& program, Code code) {
    CharStore& store = program.chars;
    CharacterEntry* found = find_entry(store.table, code);
    if (found == nullptr || !found->record) return false;
    CharacterEntry& entry = *found;
    WorkingSet& ws = store.ws;
    set_current_code(ws, code);
    if (entry.record.size() >= kHeaderSize) {
        decode_header(entry.record.data(), ws.data_format(), ws.settings());
    } else {
        const RecordHeader h = read_header(entry);  // zeros
        ws.data_format() = h.data_format();
        ws.settings() = h.settings();
    }
    ws.metrics = metrics_of(entry);
    ws.bitmap.take_from(entry.record);
    derive_format(ws);
    ws.dl = static_cast<uint16_t>(ws.bitmap.size());  // block size - header size
    config::parameters_to_variables(program);
    return true;
}

void store_current(Program& program) {
    CharStore& store = program.chars;
    WorkingSet& ws = store.ws;
    const int32_t holder = holder_of_current(store);
    if (holder >= 0) {
        const Code code = current_code(ws);
        if (holder != static_cast<int32_t>(code)) {
            // CC was changed without a move (a variable can do that): the entry of CC
            // takes the current record, and only that entry refers to it.
            CharacterEntry moved = take_entry(store.table, static_cast<Code>(holder));
            clear_entry(store, code);
            put_entry(store.table, code, std::move(moved));
        }
        CharacterEntry& own = *find_entry(store.table, code);
        RecordHeader h;
        h.data_format() = ws.data_format();
        h.settings() = ws.settings();
        write_header(own, h);
        set_metrics(own, ws.metrics);
        // The block's real size, so that the table never disagrees with the record.
        own.block_size = static_cast<uint16_t>(own.record.size());
    }
    config::parameters_to_variables(program);
}

namespace {

// Makes the record of CC, zero-filled, the current character of the accepted format.
void make_blank_current(Program& program, CharacterEntry& entry) {
    CharStore& store = program.chars;
    ++store.created;
    WorkingSet& ws = store.ws;
    ws.bitmap.take_from(entry.record);  // format.dl bytes
    ws.laid_out() = store.accepted.laid_out();
    store_current(program);
}

}  // namespace

bool create_blank_character(Program& program) {
    CharStore& store = program.chars;
    const Format format = store.accepted;
    platform::HeapBlock block = program.pc.heap.allocate(size_t{kHeaderSize} + format.dl);
    if (!block) return false;
    const Code code = current_code(store.ws);
    clear_entry(store, code);
    install_record(store.table, code, std::move(block));
    make_blank_current(program, *find_entry(store.table, code));
    return true;
}

bool begin_renewal(Program& program, Code code) {
    CharStore& store = program.chars;
    CharacterEntry* entry = find_entry(store.table, code);
    if (entry == nullptr || !entry->record) {
        clear_entry(store, code);
        return false;
    }
    if (store.ws.bitmap.is_of(entry->record)) store.ws.bitmap.let_go();
    release_all_but_record(*entry);
    program.pc.heap.set_reclaimable(entry->record, true);
    return true;
}

void end_renewal(Program& program, Code code) {
    if (CharacterEntry* entry = find_entry(program.chars.table, code))
        program.pc.heap.set_reclaimable(entry->record, false);
}

bool renew_blank_character(Program& program) {
    CharStore& store = program.chars;
    CharacterEntry* entry = find_entry(store.table, current_code(store.ws));
    const size_t size = size_t{kHeaderSize} + store.accepted.dl;
    if (entry == nullptr || !entry->record || entry->record.size() != size) return false;
    std::memset(entry->record.data(), 0, size);  // as the heap gives a new block
    make_blank_current(program, *entry);
    return true;
}

bool select_or_create_blank(Program& program, Code code) {
    if (select(program, code)) return true;
    if (!prepare(program, ConversionKind::kSameFormat)) return false;
    const Code previous = current_code(program.chars.ws);
    set_current_code(program.chars.ws, code);
    if (create_blank_character(program)) return true;
    set_current_code(program.chars.ws, previous);
    return false;
}

bool make_blank_current_character(Program& program) {
    return prepare(program, ConversionKind::kSameFormat) && create_blank_character(program);
}

bool start_up_characters(Program& program) {
    CharStore& store = program.chars;
    store.ws.bitmap.let_go();
    clear_table(store.table);
    set_current_code(store.ws, 0);
    set_start_up_format(program);
    return make_blank_current_character(program);
}

void delete_character(Program& program, Code code) {
    CharStore& store = program.chars;
    clear_entry(store, code);
    if (code == current_code(store.ws) || store.ws.bitmap.empty())
        ensure_current_character(program);
}

bool ensure_current_character(Program& program) {
    CharStore& store = program.chars;
    const Code code = current_code(store.ws);
    if (holder_of_current(store) == static_cast<int32_t>(code)) return true;
    if (has_character(store, code)) return select(program, code);
    const int32_t lowest = lowest_code_with_character(store);
    if (lowest >= 0) return select(program, static_cast<Code>(lowest));
    set_current_code(store.ws, 0);
    store.ws.bitmap.let_go();
    if (make_blank_current_character(program)) return true;
    // The working set's format was refused (it may come from variables): fall back
    // to the small start-up format rather than leave the font without a character.
    set_start_up_format(program);
    return make_blank_current_character(program);
}

}  // namespace charstore
