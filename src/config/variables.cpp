#include "config/variables.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "design/screen_geometry.h"
#include "shell/console_io.h"
#include "shell/program.h"
#include "shell/regions.h"

namespace config {

namespace {

constexpr uint16_t kFirstPredefined = 6;
constexpr uint16_t kLastPredefined = 42;

// Names of slots 6 to 42, in slot order. "??" (slot 17) mirrors nothing; FP and FS
// (slots 25, 26) are set by runs.
constexpr std::array<const char*, kLastPredefined - kFirstPredefined + 1> kPredefinedNames = {
    "OR", "LO", "TO", "CC", "CW", "CH", "XD", "DL", "DF", "PW", "YD", "??", "QP",
    "Q0", "Q1", "Q2", "Q3", "DC", "AA", "FP", "FS", "FW", "FH", "BL", "OO", "YS",
    "MS", "MF", "GA", "HD", "Q4", "Q5", "Q6", "AW", "BW", "AH", "BH"};

bool is_numeric_slot(uint32_t slot) { return slot >= 1 && slot <= kNumericSlots; }
bool is_string_slot(uint32_t slot) { return slot >= 1 && slot <= kStringSlots; }

uint8_t high_byte(uint16_t name) { return static_cast<uint8_t>(name >> 8); }
uint8_t low_byte(uint16_t name) { return static_cast<uint8_t>(name & 0xFF); }

// Stores into a numeric slot; slots 1-5 travel with the current character.
void store_numeric(Program& program, uint16_t slot, int32_t value) {
    ConfigState& config = program.config;
    config.numeric[slot].value = value;
    config.last_slot_found = slot;
    if (slot <= 5) program.chars.ws.v[slot - 1] = value;
}

// The slot of a table (numeric or string) that holds the name, else the first empty
// one, which takes the name; 0 when the table is full. Slots are only ever emptied all
// together, so a name is never entered twice.
template <typename Table>
uint16_t slot_for(Table& table, uint16_t name) {
    for (uint16_t slot = 1; slot < table.size(); ++slot) {
        uint16_t& held = table[slot].name;
        if (held == name) return slot;
        if (held == 0) {
            held = name;
            return slot;
        }
    }
    return 0;
}

uint16_t numeric_slot_for(ConfigState& config, uint16_t name) { return slot_for(config.numeric, name); }
uint16_t string_slot_for(ConfigState& config, uint16_t name) { return slot_for(config.strings, name); }

void report_no_storage(Program& program) {
    shell::write_line(program, " Value too large or not enough memory.");
    shell::hit_return_pause(program);
}

// Copies the text into the slot's own storage, replacing that storage only when the
// text does not fit into it.
void store_string(Program& program, uint16_t slot, std::string_view value, uint8_t capacity) {
    ConfigState& config = program.config;
    StringVariable& variable = config.strings[slot];
    config.last_slot_found = slot;

    // The text may lie in the storage about to be released: copy it first.
    std::array<uint8_t, 256> copy{};
    size_t length = std::min<size_t>(value.size(), 255);
    if (length > 0) std::memcpy(copy.data() + 1, value.data(), length);
    copy[0] = static_cast<uint8_t>(length);

    size_t needed = std::max<size_t>(length, capacity);
    if (needed > variable.storage_size) {
        variable.storage.release();
        variable.storage_size = 0;
        variable.storage = program.pc.heap.allocate(needed + 1);
        if (!variable.storage) {
            report_no_storage(program);
            return;  // the empty text, owning nothing
        }
        variable.storage_size = static_cast<uint8_t>(needed);
    }
    if (variable.storage) std::memcpy(variable.storage.data(), copy.data(), length + 1);
}

uint8_t cache_entry(const ConfigState& config, uint16_t position) {
    return position < config.cached_reference.size() ? config.cached_reference[position] : 0;
}

void cache_numeric(ConfigState& config, uint16_t position, uint16_t slot) {
    if (position < config.cached_reference.size() && is_numeric_slot(slot))
        config.cached_reference[position] = static_cast<uint8_t>(slot);
}

int32_t u8(uint8_t v) { return v; }
int32_t s8(int8_t v) { return v; }
int32_t u16(uint16_t v) { return v; }
int32_t s16(int16_t v) { return v; }

}  // namespace

void clear_variables(Program& program) {
    ConfigState& config = program.config;
    for (NumericVariable& variable : config.numeric) variable = NumericVariable{};
    for (StringVariable& variable : config.strings) {
        variable.storage.release();
        variable.storage_size = 0;
        variable.name = 0;
        variable.description = TextRef{};
    }
    for (uint16_t slot = 1; slot <= 5; ++slot) config.numeric[slot].name = kPlaceholderName;
    for (uint16_t slot = kFirstPredefined; slot <= kLastPredefined; ++slot) {
        const char* name = kPredefinedNames[slot - kFirstPredefined];
        config.numeric[slot].name = pack_name(uint8_t(name[0]), uint8_t(name[1]));
    }
    config.last_slot_found = 0;
    // A cached reference names a slot; with the slots emptied it would name the wrong
    // variable, so every place in the text looks its name up afresh.
    std::fill(config.cached_reference.begin(), config.cached_reference.end(), 0);
}

void parameters_to_variables(Program& program) {
    const charstore::WorkingSet& ws = program.chars.ws;
    const shell::Settings& s = program.settings;
    std::array<NumericVariable, kNumericSlots + 1>& n = program.config.numeric;
    for (int i = 0; i < 5; ++i) n[1 + i].value = ws.v[i];
    n[6].value = u8(ws.orientation);
    n[7].value = s16(ws.lo);
    n[8].value = s16(ws.to);
    n[9].value = u8(ws.cc);
    n[10].value = u16(ws.cw);
    n[11].value = u16(ws.ch);
    n[12].value = u8(ws.xd);
    n[13].value = u16(ws.dl);
    n[14].value = u8(ws.df);
    n[15].value = u8(ws.pw);
    n[16].value = u8(ws.yd);
    n[18].value = s16(s.qp);
    n[19].value = u16(s.q0);
    n[20].value = u16(s.q1);
    n[21].value = u16(s.q2);
    n[22].value = u16(s.q3);
    n[23].value = u16(ws.dc);
    n[24].value = s8(s.aa);
    n[27].value = u16(s.fw);
    n[28].value = u16(s.fh);
    n[29].value = u16(s.bl);
    n[30].value = u8(s.oo);
    n[31].value = s16(s.ys);
    n[32].value = s16(s.ms);
    n[33].value = s16(s.mf);
    n[34].value = s16(s.ga);
    n[35].value = s8(s.hd);
    n[36].value = u8(s.q4);
    n[37].value = u8(s.q5);
    n[38].value = u8(s.q6);
    n[39].value = u16(s.aw);
    n[40].value = u16(s.bw);
    n[41].value = u16(s.ah);
    n[42].value = u16(s.bh);
}

void variables_to_parameters(Program& program) {
    charstore::WorkingSet& ws = program.chars.ws;
    shell::Settings& s = program.settings;
    const std::array<NumericVariable, kNumericSlots + 1>& n = program.config.numeric;
    // Only the low bits are kept, without a range check: a CC of 321 is code 65.
    auto lo8 = [&](int slot) { return static_cast<uint8_t>(n[slot].value); };
    auto lo16 = [&](int slot) { return static_cast<uint16_t>(n[slot].value); };
    for (int i = 0; i < 5; ++i) ws.v[i] = n[1 + i].value;
    ws.orientation = lo8(6);
    ws.lo = static_cast<int16_t>(lo16(7));
    ws.to = static_cast<int16_t>(lo16(8));
    ws.cc = lo8(9);
    ws.cw = lo16(10);
    ws.ch = lo16(11);
    ws.xd = lo8(12);
    ws.dl = lo16(13);
    ws.df = lo8(14);
    ws.pw = lo8(15);
    ws.yd = lo8(16);
    s.qp = static_cast<int16_t>(lo16(18));
    s.q0 = lo16(19);
    s.q1 = lo16(20);
    s.q2 = lo16(21);
    s.q3 = lo16(22);
    ws.dc = lo16(23);
    s.aa = static_cast<int8_t>(lo8(24));
    s.fw = lo16(27);
    s.fh = lo16(28);
    s.bl = lo16(29);
    s.oo = lo8(30);
    s.ys = static_cast<int16_t>(lo16(31));
    s.ms = static_cast<int16_t>(lo16(32));
    s.mf = static_cast<int16_t>(lo16(33));
    s.ga = static_cast<int16_t>(lo16(34));
    s.hd = static_cast<int8_t>(lo8(35));
    // The adaptor's geometry decides the graphics mode, replacing QP just taken.
    design::select_screen_geometry(program, s.ga);
    s.q4 = lo8(36);
    s.q5 = lo8(37);
    s.q6 = lo8(38);
    s.aw = lo16(39);
    s.bw = lo16(40);
    s.ah = lo16(41);
    s.bh = lo16(42);
}

VariableKind look_up_variable(Program& program, uint16_t name) {
    ConfigState& config = program.config;
    config.last_slot_found = 0;
    if (high_byte(name) == '%' || high_byte(name) == '@') {
        uint16_t slot = low_byte(name);
        bool numeric = high_byte(name) == '%';
        if (numeric ? !is_numeric_slot(slot) : !is_string_slot(slot)) return VariableKind::kNone;
        config.last_slot_found = slot;
        return numeric ? VariableKind::kNumeric : VariableKind::kString;
    }
    for (uint16_t slot = 1; slot <= kNumericSlots; ++slot) {
        if (config.numeric[slot].name == name) {
            config.last_slot_found = slot;
            return VariableKind::kNumeric;
        }
    }
    for (uint16_t slot = 1; slot <= kStringSlots; ++slot) {
        if (config.strings[slot].name == name) {
            config.last_slot_found = slot;
            return VariableKind::kString;
        }
    }
    return VariableKind::kNone;
}

void set_numeric_variable(Program& program, uint16_t name, int32_t value) {
    ConfigState& config = program.config;
    config.last_slot_found = 0;
    uint16_t slot = 0;
    if (high_byte(name) == '%') {
        slot = is_numeric_slot(low_byte(name)) ? low_byte(name) : 0;
    } else {
        slot = numeric_slot_for(config, name);
    }
    if (slot != 0) store_numeric(program, slot, value);
}

void set_string_variable(Program& program, uint16_t name, std::string_view value,
                         uint8_t capacity) {
    ConfigState& config = program.config;
    config.last_slot_found = 0;
    uint16_t slot = 0;
    if (high_byte(name) == '@') {
        slot = is_string_slot(low_byte(name)) ? low_byte(name) : 0;
    } else {
        slot = string_slot_for(config, name);
    }
    if (slot != 0) store_string(program, slot, value, capacity);
}

uint16_t name_at(const ConfigState& config, uint16_t position) {
    return pack_name(char_at(config, position), char_at(config, position + 1u));
}

VariableKind look_up_variable_at(Program& program, uint16_t position) {
    ConfigState& config = program.config;
    uint8_t cached = cache_entry(config, position);
    if (cached != 0) {
        bool numeric = cached <= kNumericSlots;
        config.last_slot_found = numeric ? cached : uint16_t(cached - kStringReferenceBase);
        return numeric ? VariableKind::kNumeric : VariableKind::kString;
    }
    VariableKind kind = look_up_variable(program, name_at(config, position));
    // A numeric variable keeps its slot until the tables are cleared, so the answer
    // for this place is final. A string answer is not cached: a numeric variable of
    // the same name made later is found before it.
    if (kind == VariableKind::kNumeric) cache_numeric(config, position, config.last_slot_found);
    return kind;
}

void set_numeric_variable_at(Program& program, uint16_t position, int32_t value) {
    ConfigState& config = program.config;
    uint8_t cached = cache_entry(config, position);
    if (cached != 0 && cached <= kNumericSlots) {
        store_numeric(program, cached, value);
        return;
    }
    set_numeric_variable(program, name_at(config, position), value);
    cache_numeric(config, position, config.last_slot_found);
}

void set_string_variable_at(Program& program, uint16_t position, std::string_view value,
                            uint8_t capacity) {
    ConfigState& config = program.config;
    uint8_t cached = cache_entry(config, position);
    if (cached > kStringReferenceBase) {
        config.last_slot_found = 0;
        store_string(program, static_cast<uint16_t>(cached - kStringReferenceBase), value,
                     capacity);
        return;
    }
    set_string_variable(program, name_at(config, position), value, capacity);
}

std::string_view string_value(const ConfigState& config, uint16_t slot) {
    if (!is_string_slot(slot)) return {};
    const StringVariable& variable = config.strings[slot];
    if (!variable.storage) return {};
    const uint8_t* data = variable.storage.data();
    return {reinterpret_cast<const char*>(data + 1), data[0]};
}

void describe_last_slot(ConfigState& config, VariableKind kind, TextRef description) {
    uint16_t slot = config.last_slot_found;
    if (kind == VariableKind::kNumeric && is_numeric_slot(slot))
        config.numeric[slot].description = description;
    else if (kind == VariableKind::kString && is_string_slot(slot))
        config.strings[slot].description = description;
}

}  // namespace config
