#include "config/expression.h"

#include <bit>
#include <vector>

#include "config/expression_value.h"
#include "config/state/config_state.h"
#include "config/variables.h"
#include "state/program.h"
#include "toolkit/number_text.h"

namespace config {

namespace {

bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(uint8_t c) {
    return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool is_letter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_operator(uint8_t c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// The compiled terms a text may hold: every expression lies inside one statement and
// each statement starts its expressions at a few places, so a real text stays far
// below this; the bound keeps a hostile one from growing the store without end.
constexpr size_t kTermsPerTextByte = 4;

// ---- Reading an expression --------------------------------------------------

// The text and the position an expression is read at. The position never passes
// the final ".", and that "." ends every expression, so no byte beyond it is read.
struct Scan {
    const uint8_t* bytes;
    uint32_t at;
    uint32_t final_dot;

    uint8_t here() const { return bytes[at]; }
    // The byte n places on, "." beyond the text.
    uint8_t ahead(uint32_t n) const { return at + n <= final_dot ? bytes[at + n] : uint8_t('.'); }
    void step(uint32_t n) { at = at + n < final_dot ? at + n : final_dot; }
};

uint32_t hex_pair(const Scan& scan, uint32_t offset) {
    return toolkit::hex_pair_value(static_cast<char>(scan.ahead(offset)),
                                   static_cast<char>(scan.ahead(offset + 1)));
}

uint32_t take_number(Scan& scan) {
    uint32_t value = 0;
    for (; is_digit(scan.here()); scan.step(1)) value = value * 10u + (scan.here() - '0');
    return value;
}

// "$" and one or two hexadecimal pairs: «$41» is 65, «$0141» is 321.
uint32_t take_hex(Scan& scan) {
    uint32_t value = hex_pair(scan, 1);
    scan.step(3);
    if (is_hex_digit(scan.here())) {
        value = value * 256u + hex_pair(scan, 0);
        scan.step(2);
    }
    return value;
}

// The operand at the scan position, which moves past it; false (and no move) when
// no operand starts there.
bool take_operand(Scan& scan, ExpressionTerm& term) {
    const uint8_t c = scan.here();
    if (is_digit(c)) {
        term.kind = OperandKind::kNumber;
        term.number = take_number(scan);
    } else if (c == '$') {
        term.kind = OperandKind::kNumber;
        term.number = take_hex(scan);
    } else if (c == '%' || c == '@') {
        // A reference written as such: the slot number is the next byte.
        term.kind = c == '%' ? OperandKind::kNumericSlot : OperandKind::kStringSlot;
        term.where = scan.ahead(1);
        scan.step(2);
    } else if (is_letter(c)) {
        term.kind = OperandKind::kName;
        term.where = static_cast<uint16_t>(scan.at);
        scan.step(2);
    } else {
        return false;
    }
    return true;
}

// A division by a number that is a power of 2 (2 to 2^30) kept as a shift.
ExpressionTerm with_division_by_shift(ExpressionTerm term) {
    const uint32_t n = term.number;
    if (term.operation != '/' || term.kind != OperandKind::kNumber || n < 2 || n > (1u << 30) ||
        (n & (n - 1)) != 0)
        return term;
    term.operation = kDivideByPowerOfTwo;
    term.number = static_cast<uint32_t>(std::countr_zero(n));
    return term;
}

// Appends a term of the expression whose terms begin at `first`; while it and every
// term before it are numbers, it is folded into the first term instead.
void add_term(std::vector<ExpressionTerm>& terms, size_t first, bool& folding,
              ExpressionTerm term) {
    folding = folding && term.kind == OperandKind::kNumber;
    if (!folding) {
        terms.push_back(with_division_by_shift(term));
        return;
    }
    if (terms.size() == first) terms.push_back(ExpressionTerm{});  // "=" 0
    terms.back().number = apply_operation(term.operation, terms.back().number, term.number);
}

// Reads the expression from `start` into terms (appended), answering the position
// that ends it. Operands and operators are taken strictly from left to right; a
// character that is neither is passed over, and an operand without an operator
// before it applies the operation in force.
uint16_t compile_expression(const ConfigState& config, uint16_t start,
                            std::vector<ExpressionTerm>& terms) {
    const size_t first = terms.size();
    Scan scan{text(config), start, final_position(config)};
    uint8_t operation = '=';
    bool folding = true;
    for (uint8_t c = scan.here(); !ends_expression(c); c = scan.here()) {
        ExpressionTerm term;
        term.operation = operation;
        const bool took_operand = take_operand(scan, term);
        if (took_operand) add_term(terms, first, folding, term);
        const uint8_t next = scan.here();
        const bool took_operator = is_operator(next);
        if (took_operator) {
            operation = next;
            scan.step(1);
        }
        if (!took_operand && !took_operator) scan.step(1);
    }
    return static_cast<uint16_t>(scan.at);
}

// ---- Evaluating it ----------------------------------------------------------

// The value of numeric slot n, or the length of string slot n's text.
uint32_t slot_value(const ConfigState& config, bool numeric, uint16_t slot) {
    if (numeric) {
        return slot >= 1 && slot <= kNumericSlots
                   ? static_cast<uint32_t>(config.numeric[slot].value)
                   : 0u;
    }
    return static_cast<uint32_t>(string_value(config, slot).size());
}

// The name of a term: its slot comes from the side table, or from a look-up whose
// answer is then remembered for this place. A name found is final until the tables
// are cleared (which forgets every kept term), so the term becomes a reference to
// its slot and later evaluations read the slot at once. An unknown name counts 0.
uint32_t name_value(Program& program, ExpressionTerm& term) {
    ConfigState& config = program.config;
    const uint16_t position = term.where;
    uint8_t cached =
        position < config.cached_reference.size() ? config.cached_reference[position] : 0;
    if (cached == 0) {
        VariableKind kind = look_up_variable(program, name_at(config, position));
        if (kind == VariableKind::kNone) return 0;
        uint16_t slot = config.last_slot_found;
        cached = static_cast<uint8_t>(kind == VariableKind::kNumeric ? slot
                                                                     : kStringReferenceBase + slot);
        if (position < config.cached_reference.size()) config.cached_reference[position] = cached;
    }
    const bool numeric = cached <= kNumericSlots;
    term.kind = numeric ? OperandKind::kFoundSlot : OperandKind::kStringSlot;
    term.where = numeric ? cached : cached - kStringReferenceBase;
    return slot_value(config, numeric, term.where);
}

}  // namespace

uint32_t other_operand_value(Program& program, ExpressionTerm& term) {
    switch (term.kind) {
        case OperandKind::kFoundSlot:
            return static_cast<uint32_t>(program.config.numeric[term.where].value);
        case OperandKind::kNumber: return term.number;
        case OperandKind::kNumericSlot: return slot_value(program.config, true, term.where);
        case OperandKind::kName: return name_value(program, term);
        case OperandKind::kStringSlot: return slot_value(program.config, false, term.where);
    }
    return 0;
}

const CompiledExpression* compiled_expression_at(ConfigState& config, uint16_t start) {
    if (start >= final_position(config) || start >= config.compiled_expression.size())
        return nullptr;
    CompiledExpression& entry = config.compiled_expression[start];
    if (entry.known) return &entry;
    if (config.expression_terms.size() >= kTermsPerTextByte * config.length) return nullptr;
    entry.first_term = static_cast<uint32_t>(config.expression_terms.size());
    entry.end = compile_expression(config, start, config.expression_terms);
    entry.term_count = static_cast<uint16_t>(config.expression_terms.size() - entry.first_term);
    entry.known = true;
    return &entry;
}

int32_t evaluate_expression(Program& program) {
    ConfigState& config = program.config;
    const uint16_t start = config.position;
    if (start >= final_position(config)) return 0;  // on or beyond the final "."
    if (const CompiledExpression* compiled = compiled_expression_at(config, start)) {
        config.position = compiled->end;
        return evaluate_terms(program, config.expression_terms.data() + compiled->first_term,
                              compiled->term_count);
    }
    std::vector<ExpressionTerm> terms;  // read for this evaluation only
    config.position = compile_expression(config, start, terms);
    return evaluate_terms(program, terms.data(), terms.size());
}

void skip_expression(ConfigState& config) {
    const uint16_t start = config.position;
    if (start >= final_position(config)) return;
    if (const CompiledExpression* compiled = compiled_expression_at(config, start)) {
        config.position = compiled->end;
        return;
    }
    std::vector<ExpressionTerm> unkept;
    config.position = compile_expression(config, start, unkept);
}

bool is_number_expression(const ConfigState& config, uint16_t start) {
    if (start >= config.compiled_expression.size()) return false;
    const CompiledExpression& entry = config.compiled_expression[start];
    if (!entry.known) return false;
    return entry.term_count == 0 ||
           (entry.term_count == 1 &&
            config.expression_terms[entry.first_term].kind == OperandKind::kNumber);
}

}  // namespace config
