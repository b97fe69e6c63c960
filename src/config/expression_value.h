#pragma once
// The value of a kept expression (config/expression.h reads and keeps them), inline
// for the steps of a run: numbers and found names are read here; any other operand
// is looked up by other_operand_value, which may turn it into a found name.
#include <cstddef>
#include <cstdint>

#include "config/state/config_state.h"
#include "state/program.h"

namespace config {

// The quotient of two 32-bit integers as the language divides them: division by
// zero gives 0, and the one quotient that does not fit wraps, as the other
// operations do.
inline uint32_t divide(uint32_t accumulator, uint32_t value) {
    const auto divisor = static_cast<int32_t>(value);
    const auto dividend = static_cast<int32_t>(accumulator);
    if (divisor == 0) return 0;
    if (divisor == -1) return 0u - accumulator;
    return static_cast<uint32_t>(dividend / divisor);
}

// The operation of a term that divides by 2 to the power of its number (1 to 30), as
// "/" divides by that power: kept so for a number divisor that is such a power,
// which a shift divides by faster. No operator of the text is this character.
inline constexpr uint8_t kDivideByPowerOfTwo = 0x80;

inline uint32_t divide_by_power_of_two(uint32_t accumulator, uint32_t power) {
    const auto dividend = static_cast<int32_t>(accumulator);
    // A negative dividend is rounded towards 0, as "/" rounds it.
    const int32_t rounding = (dividend >> 31) & static_cast<int32_t>((1u << power) - 1u);
    return static_cast<uint32_t>((dividend + rounding) >> power);
}

// The value so far with one more operand applied, in 32-bit integers that wrap.
// Division by zero gives 0. "=" (and any other character) assigns. Written as
// choices of values rather than a switch: a switch becomes one jump through a
// table for every operand of every expression, which the processor foresees badly.
inline uint32_t apply_operation(uint8_t operation, uint32_t accumulator, uint32_t value) {
    if (operation == '*') return accumulator * value;
    if (operation == '/') return divide(accumulator, value);
    if (operation == kDivideByPowerOfTwo) return divide_by_power_of_two(accumulator, value);
    const bool adds = operation == '+' || operation == '-';
    const uint32_t base = adds ? accumulator : 0u;
    return operation == '-' ? base - value : base + value;
}

// A name not found yet, a reference written as such ("%" or "@" and a slot number).
uint32_t other_operand_value(Program& program, ExpressionTerm& term);

inline uint32_t operand_value(Program& program, ExpressionTerm& term) {
    if (term.kind == OperandKind::kFoundSlot)
        return static_cast<uint32_t>(program.config.numeric[term.where].value);
    if (term.kind == OperandKind::kNumber) return term.number;
    return other_operand_value(program, term);
}

inline int32_t evaluate_terms(Program& program, ExpressionTerm* terms, size_t count) {
    // One operand assigned: most sides of a jump, many values.
    if (count == 1 && terms[0].operation == '=')
        return static_cast<int32_t>(operand_value(program, terms[0]));
    uint32_t accumulator = 0;
    for (size_t i = 0; i < count; ++i)
        accumulator =
            apply_operation(terms[i].operation, accumulator, operand_value(program, terms[i]));
    return static_cast<int32_t>(accumulator);
}

}  // namespace config
