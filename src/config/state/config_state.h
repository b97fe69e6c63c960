#pragma once
// The configuration in force and the variables its statements compute with.
//
// The configuration text is never rewritten. What a run learns about a place in the
// text (the variable slot a name was found in, the length of a text literal, where a
// statement ends, an expression's operands, a jump's target) is kept
// in side tables indexed by position, so no byte of the text can ever turn into a
// separator or a quote, and a traced statement shows exactly what the user wrote.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "config/state/compiled_program.h"
#include "config/state/run_state.h"
#include "config/state/text_line_form.h"
#include "platform/heap.h"

namespace config {

// The built-in configuration: 89 characters of statements and 91 "." (180 bytes).
inline constexpr uint16_t kBuiltInLength = 180;
extern const std::array<uint8_t, kBuiltInLength> kBuiltInConfiguration;

inline constexpr uint16_t kMaxTextLength = 65535;  // the length is a 16-bit count
inline constexpr int kNumericSlots = 128;
inline constexpr int kStringSlots = 8;
inline constexpr int kLabels = 100;
inline constexpr uint16_t kPlaceholderName = 63;  // "?": slots 1-5 before an X statement

// A text literal of the configuration text: its characters start at `start` (just
// after the opening quote). `present` false means none.
struct TextRef {
    uint16_t start = 0;
    uint8_t length = 0;
    bool present = false;
};

struct NumericVariable {
    uint16_t name = 0;  // first character * 256 + second; 0 for an empty slot
    int32_t value = 0;
    TextRef description;
};

struct StringVariable {
    uint16_t name = 0;
    // Owned storage: a length byte followed by up to storage_size characters.
    platform::HeapBlock storage;
    uint8_t storage_size = 0;  // characters the storage holds; 0 when none is owned
    TextRef description;
};

// An array of N positions all holding `value`.
template <size_t N>
constexpr std::array<uint16_t, N> filled_positions(uint16_t value) {
    std::array<uint16_t, N> positions{};
    for (auto& p : positions) p = value;
    return positions;
}

// Section letters in the order of the section table; KP shares label 0.
enum class Section : uint8_t { kI, kT, kS, kO, kC, kZ, kP };

// Side table value of a cached reference: 0 none, 1-128 a numeric slot, and
// kStringReferenceBase + n for string slot n.
inline constexpr uint8_t kStringReferenceBase = 128;
// Side table value for a text literal not yet taken.
inline constexpr uint16_t kLiteralUnknown = 0xFFFF;
// Side table value for a statement end not yet found.
inline constexpr uint16_t kPositionUnknown = 0xFFFF;

// One operand of a compiled expression and the operation that applies it to the
// value so far ("=" for the first). `where` is the position of a name or the slot
// number of a reference; kFoundSlot is a name found in the numeric table, `where`
// its slot (1-128).
enum class OperandKind : uint8_t { kNumber, kName, kNumericSlot, kStringSlot, kFoundSlot };
struct ExpressionTerm {
    uint8_t operation = '=';
    OperandKind kind = OperandKind::kNumber;
    uint16_t where = 0;
    uint32_t number = 0;
};

// An expression as read once: its terms (config.expression_terms from `first_term`)
// and the position it ends on. Leading numbers are folded into one term, so an
// expression without names or references is a single number.
struct CompiledExpression {
    uint32_t first_term = 0;
    uint16_t term_count = 0;
    uint16_t end = 0;
    bool known = false;
};

// Where the target name and the value of a "#", "$", A, T or X statement lie: the
// position after its separator, or where the search stopped when it has no target.
struct AssignmentForm {
    uint16_t target = 0;
    uint16_t value = 0;
    bool has_target = false;
    bool known = false;
};

// A J statement as read once: where its label, left and right expressions begin,
// its two operator letters, and, when the label is a number, the label position it
// names (which holds until the labels are found again).
struct JumpForm {
    uint16_t label = 0;
    uint16_t left = 0;
    uint16_t right = 0;
    uint8_t operator_first = 0;
    uint8_t operator_second = 0;
    bool label_is_number = false;
    uint16_t target = 0;
    bool known = false;
};

struct ConfigState {
    // The text: the loaded block while `loaded`, else the built-in constant.
    platform::HeapBlock block;
    uint16_t length = kBuiltInLength;  // bytes of text; the last one is always "."
    bool loaded = false;               // the text came from a file and `block` owns it
    uint16_t position = 0;             // the current position, shared by every operation
    TextRef name;                      // the N statement's name, or none

    // KI KT KS KO KC KZ; KP is labels[0].
    std::array<uint16_t, 6> sections = filled_positions<6>(kBuiltInLength - 1);
    std::array<uint16_t, kLabels> labels = filled_positions<kLabels>(kBuiltInLength - 1);

    // Slot 0 of each table is unused so that slot numbers index directly.
    std::array<NumericVariable, kNumericSlots + 1> numeric{};
    std::array<StringVariable, kStringSlots + 1> strings{};
    uint16_t last_slot_found = 0;
    // The slot of BK, the bank of the current code, once a configuration has named it
    // (0 before): a configuration that never does runs in the bank it found.
    uint16_t bank_slot = 0;
    // The slots of AX, AY, XW and YW, the current character's advance and scalable
    // width, taken as BK's is when a configuration first names them (0 before).
    std::array<uint16_t, 4> metric_slots{};

    // Side tables, one entry per text position (sized to `length`).
    std::vector<uint8_t> cached_reference = std::vector<uint8_t>(kBuiltInLength, 0);
    std::vector<uint16_t> literal_length = std::vector<uint16_t>(kBuiltInLength, kLiteralUnknown);
    // config/run_caches.h: statement ends, compiled expressions (by their first
    // position, config/expression.h), jump and assignment forms (by the position of
    // their statement letter).
    std::vector<uint16_t> statement_end = std::vector<uint16_t>(kBuiltInLength, kPositionUnknown);
    std::vector<CompiledExpression> compiled_expression =
        std::vector<CompiledExpression>(kBuiltInLength);
    std::vector<ExpressionTerm> expression_terms;
    std::vector<JumpForm> jump_form = std::vector<JumpForm>(kBuiltInLength);
    std::vector<AssignmentForm> assignment_form = std::vector<AssignmentForm>(kBuiltInLength);
    // The "%" statements read so far (state/text_line_form.h): for the position of
    // a statement letter, 1 + the index of its form in text_line_forms, 0 before.
    std::vector<uint16_t> text_line_form_index = std::vector<uint16_t>(kBuiltInLength, 0);
    std::vector<TextLineForm> text_line_forms;

    // The statements compiled so far (state/compiled_program.h); emptied with the
    // side tables above.
    CompiledProgram compiled;

    RunState run;  // the run under way (state/run_state.h)

    // The records of the characters an FT statement converted in the run under way,
    // as they were; put back when the run ends (config/font_statements.h).
    struct ConvertedCharacter {
        uint32_t code = 0;  // a whole code, to U+10FFFF
        platform::HeapBlock record;
        uint16_t block_size = 0;
    };
    std::vector<ConvertedCharacter> converted_originals;
    // By code: whether converted_originals holds it already (only the first record
    // is kept, so that runs that convert over and over keep one copy a character).
    std::vector<bool> converted_codes;
};

// The bytes of the configuration in force.
inline const uint8_t* text(const ConfigState& config) {
    return config.loaded ? config.block.data() : kBuiltInConfiguration.data();
}

// The byte at `position`, or "." beyond the text: every scan stops at the final ".",
// so no scan can run past the end.
inline uint8_t char_at(const ConfigState& config, uint32_t position) {
    return position < config.length ? text(config)[position] : uint8_t('.');
}

// The position of the final ".".
inline uint16_t final_position(const ConfigState& config) {
    return static_cast<uint16_t>(config.length - 1);
}

// Moves the current position `count` characters on, never past the final ".".
inline void advance(ConfigState& config, uint32_t count) {
    uint32_t next = config.position + count;
    config.position = static_cast<uint16_t>(next < config.length ? next : config.length - 1u);
}

// The characters of a literal, or an empty text for none (or one that no longer
// lies within the text).
inline std::string_view text_of(const ConfigState& config, TextRef ref) {
    if (!ref.present || uint32_t(ref.start) + ref.length > config.length) return {};
    return {reinterpret_cast<const char*>(text(config)) + ref.start, ref.length};
}

// Section and label positions; a label outside 0-99 is the final ".", as an unset one.
uint16_t section_position(const ConfigState& config, Section section);
uint16_t label_position(const ConfigState& config, uint32_t label);

}  // namespace config
