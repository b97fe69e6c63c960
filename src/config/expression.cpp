#include "config/expression.h"

#include "config/config_state.h"
#include "config/variables.h"
#include "shell/number_text.h"
#include "shell/program.h"

namespace config {

namespace {

bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(uint8_t c) {
    return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool is_letter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_operator(uint8_t c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

uint32_t hex_pair(const ConfigState& config, uint32_t position) {
    return shell::hex_pair_value(static_cast<char>(char_at(config, position)),
                                 static_cast<char>(char_at(config, position + 1)));
}

// The value of numeric slot n, or the length of string slot n's text.
uint32_t slot_value(const ConfigState& config, bool numeric, uint16_t slot) {
    if (numeric) {
        return slot >= 1 && slot <= kNumericSlots ? static_cast<uint32_t>(config.numeric[slot].value)
                                                  : 0u;
    }
    return static_cast<uint32_t>(string_value(config, slot).size());
}

uint32_t take_number(ConfigState& config) {
    uint32_t value = 0;
    while (is_digit(char_at(config, config.position))) {
        value = value * 10u + (char_at(config, config.position) - '0');
        advance(config, 1);
    }
    return value;
}

// "$" and one or two hexadecimal pairs: «$41» is 65, «$0141» is 321.
uint32_t take_hex(ConfigState& config) {
    uint32_t value = hex_pair(config, config.position + 1u);
    advance(config, 3);
    if (is_hex_digit(char_at(config, config.position))) {
        value = value * 256u + hex_pair(config, config.position);
        advance(config, 2);
    }
    return value;
}

// A name: its slot comes from the side table, or from a look-up whose answer is
// then remembered for this place.
uint32_t take_name(Program& program) {
    ConfigState& config = program.config;
    uint16_t position = config.position;
    uint8_t cached = position < config.cached_reference.size() ? config.cached_reference[position] : 0;
    uint32_t value = 0;
    if (cached != 0) {
        bool numeric = cached <= kNumericSlots;
        value = slot_value(config, numeric, numeric ? cached : cached - kStringReferenceBase);
    } else {
        VariableKind kind = look_up_variable(program, name_at(config, position));
        uint16_t slot = config.last_slot_found;
        if (kind != VariableKind::kNone) {
            bool numeric = kind == VariableKind::kNumeric;
            value = slot_value(config, numeric, slot);
            if (position < config.cached_reference.size())
                config.cached_reference[position] =
                    static_cast<uint8_t>(numeric ? slot : kStringReferenceBase + slot);
        }
    }
    advance(config, 2);
    return value;
}

uint32_t apply(uint8_t operation, uint32_t accumulator, uint32_t value) {
    switch (operation) {
        case '+': return accumulator + value;
        case '-': return accumulator - value;
        case '*': return accumulator * value;
        case '/': {
            int32_t divisor = static_cast<int32_t>(value);
            int32_t dividend = static_cast<int32_t>(accumulator);
            if (divisor == 0) return 0;
            // The one quotient that does not fit wraps, as the other operations do.
            if (divisor == -1) return 0u - accumulator;
            return static_cast<uint32_t>(dividend / divisor);
        }
        default: return value;  // assign
    }
}

}  // namespace

int32_t evaluate_expression(Program& program) {
    ConfigState& config = program.config;
    uint32_t accumulator = 0;
    uint8_t operation = '=';
    for (uint8_t c = char_at(config, config.position); !ends_expression(c);
         c = char_at(config, config.position)) {
        bool took_operand = true;
        uint32_t value = 0;
        if (is_digit(c)) {
            value = take_number(config);
        } else if (c == '$') {
            value = take_hex(config);
        } else if (c == '%' || c == '@') {
            // A reference written as such: the slot number is the next byte.
            value = slot_value(config, c == '%', char_at(config, config.position + 1u));
            advance(config, 2);
        } else if (is_letter(c)) {
            value = take_name(program);
        } else {
            took_operand = false;
        }
        if (took_operand) accumulator = apply(operation, accumulator, value);

        uint8_t next = char_at(config, config.position);
        bool took_operator = is_operator(next);
        if (took_operator) {
            operation = next;
            advance(config, 1);
        }
        if (!took_operand && !took_operator) advance(config, 1);
    }
    return static_cast<int32_t>(accumulator);
}

}  // namespace config
