#include "config/variables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <string>
#include <type_traits>

#include "config/numeric_slot_store.h"
#include "config/run_caches.h"
#include "state/program.h"
#include "toolkit/console_io.h"
#include "toolkit/regions.h"
#include "toolkit/reports.h"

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

// The slot of a table (numeric or string) that holds the name, else the first empty
// one, which takes the name; 0 when the table is full. Slots are only ever emptied all
// together, so a name is never entered twice.
template <typename Table>
uint16_t slot_for(Table& table, uint16_t name) {
    static_assert(std::tuple_size_v<Table> <= 65536, "slots are numbered in 16 bits");
    for (size_t slot = 1; slot < table.size(); ++slot) {
        uint16_t& held = table[slot].name;
        if (held == name) return static_cast<uint16_t>(slot);
        if (held == 0) {
            held = name;
            return static_cast<uint16_t>(slot);
        }
    }
    return 0;
}

// Which of AX AY SX SY the name is, or -1.
int metric_index(uint16_t name) {
    for (size_t i = 0; i < kMetricNames.size(); ++i)
        if (kMetricNames[i] == name) return static_cast<int>(i);
    return -1;
}

// The slot for a name; BK and the metric names are noted as the mirrored slots.
uint16_t string_slot_of(const ConfigState& config, uint16_t name) {
    for (uint16_t slot = 1; slot <= kStringSlots; ++slot)
        if (config.strings[slot].name == name) return slot;
    return 0;
}

uint16_t numeric_slot_for(ConfigState& config, uint16_t name) {
    const uint16_t slot = slot_for(config.numeric, name);
    if (slot == 0) return 0;
    if (name == kBankName) config.bank_slot = slot;
    if (const int i = metric_index(name); i >= 0) config.metric_slots[size_t(i)] = slot;
    return slot;
}
uint16_t string_slot_for(ConfigState& config, uint16_t name) {
    return slot_for(config.strings, name);
}

void report_no_storage(Program& program) { toolkit::report_no_memory(program); }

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

}  // namespace

std::set<std::string> predefined_variable_names() {
    std::set<std::string> names(kPredefinedNames.begin(), kPredefinedNames.end());
    names.erase("??");
    names.insert("BK");
    return names;
}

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
    config.bank_slot = 0;
    config.metric_slots = {};
    // A cached reference names a slot; with the slots emptied it would name the wrong
    // variable, so every place in the text looks its name up afresh, and so does
    // every compiled expression.
    std::fill(config.cached_reference.begin(), config.cached_reference.end(), 0);
    forget_compiled_expressions(config);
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
    const bool hidden = metric_index(name) >= 0 && string_slot_of(config, name) != 0;
    if (!hidden && (name == kBankName || metric_index(name) >= 0)) {
        // BK or a metric read before it was ever set: it comes into being holding the
        // current character's value.
        const uint16_t slot = numeric_slot_for(config, name);
        if (slot == 0) return VariableKind::kNone;
        config.numeric[slot].value = name == kBankName
                                         ? program.chars.ws.bank
                                         : metric_value(program, size_t(metric_index(name)));
        config.last_slot_found = slot;
        return VariableKind::kNumeric;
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
    if (slot != 0) store_numeric_slot(program, slot, value);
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
        store_numeric_slot(program, cached, value);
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
