#include "charstore/character_table.h"

#include "charstore/conversions.h"
#include "charstore/dot_layout.h"
#include "state/program.h"
#include "state/parameter_mirror.h"

namespace charstore {

namespace {

// Header byte offsets; the fields are little-endian.
enum : size_t {
    kCw = 0, kCh = 2, kTo = 4, kLo = 6, kPw = 8, kXd = 9, kYd = 10, kDf = 11, kOr = 12,
    kV = 13, kDc = 33,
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

uint8_t* bitmap_of(CharacterEntry& entry) {
    return entry.record ? entry.record.data() + kHeaderSize : nullptr;
}

// The entry that holds the current bitmap, or null when there is none.
CharacterEntry* holder_of_current(CharStore& store) {
    if (store.ws.bitmap == nullptr) return nullptr;
    CharacterEntry& own = store.table[store.ws.cc];
    if (bitmap_of(own) == store.ws.bitmap) return &own;
    for (CharacterEntry& entry : store.table) {
        if (bitmap_of(entry) == store.ws.bitmap) return &entry;
    }
    return nullptr;
}

// Releases whatever the entry holds; the working set lets go of it first when it was
// the current bitmap, so that nothing refers to released memory.
void clear_entry(CharStore& store, CharacterEntry& entry) {
    if (entry.record && bitmap_of(entry) == store.ws.bitmap) {
        store.ws.bitmap = nullptr;
        store.ws.bitmap_bytes = 0;
    }
    entry.record.release();
    entry.block_size = 0;
}

void set_start_up_format(Program& program) {
    WorkingSet& ws = program.chars.ws;
    ws.data_format() = DataFormat{};  // DF 1, PW 8, CW 16, CH 16, YD 1, LO 0
    ws.to = static_cast<int16_t>(program.settings.bl);
    ws.orientation = 0;
    ws.xd = 1;
    derive_format(ws);
}

}  // namespace

RecordHeader read_header(const CharacterEntry& entry) {
    RecordHeader h;
    if (!entry.record || entry.record.size() < kHeaderSize) {
        h.data_format() = DataFormat{0, 0, 0, 0, 0, 0, 0};
        h.settings() = CharacterSettings{0, 0, {}, 0};
        return h;
    }
    const uint8_t* p = entry.record.data();
    h.cw = get16(p + kCw);
    h.ch = get16(p + kCh);
    h.to = static_cast<int16_t>(get16(p + kTo));
    h.lo = static_cast<int16_t>(get16(p + kLo));
    h.pw = p[kPw];
    h.xd = p[kXd];
    h.yd = p[kYd];
    h.df = p[kDf];
    h.orientation = p[kOr];
    for (size_t i = 0; i < h.v.size(); ++i) h.v[i] = static_cast<int32_t>(get32(p + kV + 4 * i));
    h.dc = get16(p + kDc);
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

void release_character(CharStore& store, uint8_t code) { clear_entry(store, store.table[code]); }

bool has_character(const CharStore& store, uint8_t code) {
    return static_cast<bool>(store.table[code].record);
}

int lowest_code_with_character(const CharStore& store) {
    for (int code = 0; code < 256; ++code) {
        if (store.table[code].record) return code;
    }
    return -1;
}

bool select(Program& program, uint8_t code) {
    CharStore& store = program.chars;
    CharacterEntry& entry = store.table[code];
    if (!entry.record) return false;
    const RecordHeader h = read_header(entry);
    WorkingSet& ws = store.ws;
    ws.cc = code;
    ws.data_format() = h.data_format();
    ws.settings() = h.settings();
    ws.bitmap = bitmap_of(entry);
    ws.bitmap_bytes = static_cast<uint32_t>(entry.record.size() - kHeaderSize);
    derive_format(ws);
    ws.dl = static_cast<uint16_t>(ws.bitmap_bytes);  // block size - header size
    config::parameters_to_variables(program);
    return true;
}

void store_current(Program& program) {
    CharStore& store = program.chars;
    WorkingSet& ws = store.ws;
    CharacterEntry* holder = holder_of_current(store);
    if (holder != nullptr) {
        CharacterEntry& own = store.table[ws.cc];
        if (holder != &own) {
            // CC was changed without a move (a variable can do that): the entry of CC
            // takes the current record, and only that entry refers to it.
            clear_entry(store, own);
            own.record = std::move(holder->record);
            own.block_size = holder->block_size;
            holder->record = platform::HeapBlock();
            holder->block_size = 0;
        }
        RecordHeader h;
        h.data_format() = ws.data_format();
        h.settings() = ws.settings();
        write_header(own, h);
        // The block's real size, so that the table never disagrees with the record.
        own.block_size = static_cast<uint16_t>(own.record.size());
    }
    config::parameters_to_variables(program);
}

bool create_blank_character(Program& program) {
    CharStore& store = program.chars;
    const Format format = store.accepted;
    platform::HeapBlock block = program.pc.heap.allocate(size_t{kHeaderSize} + format.dl);
    if (!block) return false;
    CharacterEntry& entry = store.table[store.ws.cc];
    clear_entry(store, entry);
    entry.record = std::move(block);
    entry.block_size = static_cast<uint16_t>(kHeaderSize + format.dl);
    ++store.created;

    WorkingSet& ws = store.ws;
    ws.bitmap = bitmap_of(entry);
    ws.bitmap_bytes = format.dl;
    ws.laid_out() = format.laid_out();
    store_current(program);
    return true;
}

bool make_blank_current_character(Program& program) {
    return prepare(program, ConversionKind::kSameFormat) && create_blank_character(program);
}

bool start_up_characters(Program& program) {
    CharStore& store = program.chars;
    for (CharacterEntry& entry : store.table) clear_entry(store, entry);
    store.ws.cc = 0;
    set_start_up_format(program);
    return make_blank_current_character(program);
}

void delete_character(Program& program, uint8_t code) {
    CharStore& store = program.chars;
    clear_entry(store, store.table[code]);
    if (code == store.ws.cc || store.ws.bitmap == nullptr) ensure_current_character(program);
}

bool ensure_current_character(Program& program) {
    CharStore& store = program.chars;
    if (holder_of_current(store) == &store.table[store.ws.cc]) return true;
    if (has_character(store, store.ws.cc)) return select(program, store.ws.cc);
    const int lowest = lowest_code_with_character(store);
    if (lowest >= 0) return select(program, static_cast<uint8_t>(lowest));
    store.ws.cc = 0;
    store.ws.bitmap = nullptr;
    store.ws.bitmap_bytes = 0;
    if (make_blank_current_character(program)) return true;
    // The working set's format was refused (it may come from variables): fall back
    // to the small start-up format rather than leave the font without a character.
    set_start_up_format(program);
    return make_blank_current_character(program);
}

}  // namespace charstore
