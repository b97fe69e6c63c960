#pragma once
// The compiled form of the statements a run has met: for the position of a
// statement letter, a step with its operands, targets and jump target resolved, so
// that running it again reads no text. A statement the compiler does not know is
// kept as a step that runs it through the interpreter at its place. One member of
// ConfigState; config/compiled_program.h builds and runs it.
#include <cstdint>
#include <vector>

namespace config {

inline constexpr uint16_t kNoNextLetter = 0xFFFF;

// What a step does. kNotCompiled: not met yet; kInterpret: the interpreter runs it.
enum class StepKind : uint8_t {
    kNotCompiled,
    kInterpret,
    kPassOver,      // E K L N
    kGuardOff,      // R
    kAssign,        // A
    kJump,          // J
    kPosition,      // P
    kReadNumber,    // U S W I H D B in a reading run
    kPutNumber,     // U S W I H B in a writing or printing run
    kText,          // T
    kPerCharacter,  // X
    kLiteral,       // Y
    kGuard,         // Z
};

// An expression kept in ConfigState::expression_terms: its terms and where it ends.
// No terms: it starts on the final "." or holds no operand (value 0).
struct StepExpression {
    uint32_t first_term = 0;
    uint16_t term_count = 0;
    uint16_t end = 0;
};

// The comparison of a J statement; kNever for any operator that never jumps. A jump
// between two numbers is decided when it is compiled: kFoldedAlways or
// kFoldedNever, and nothing is evaluated when it runs.
enum class Comparison : uint8_t {
    kNever,
    kGT,
    kGE,
    kLT,
    kLE,
    kEQ,
    kNE,
    kFoldedAlways,
    kFoldedNever
};

// How the steps run back to back run a step: in place for the ones that come most
// often in a loop (an A step that stores into a known slot and stays in its
// statement, a J to a numbered label, a statement passed over, a statement only the
// interpreter runs), else as a single statement runs.
enum class StepForm : uint8_t { kGeneral, kAssignToSlot, kNumberedJump, kPassOver, kInterpret };

struct CompiledStep {
    StepKind kind = StepKind::kNotCompiled;
    StepForm form = StepForm::kGeneral;
    bool reading = false;  // the run kind the data steps were compiled for
    uint8_t letter = 0;    // a data step's letter
    uint8_t modifier_first = 'N';
    uint8_t modifier_second = 'N';
    Comparison comparison = Comparison::kNever;
    bool label_is_number = false;
    uint16_t target = 0;  // the name position of a target, or a jump's label position
    // The numeric slot an A step's target was found in, learnt when it first stores
    // (0 before, and for a target that is no numeric variable): the slot holds the
    // name until the tables are emptied, which forgets every step.
    uint8_t target_slot = 0;
    uint16_t after = 0;          // a reading number step: the position after the value is read
    uint16_t end = 0;            // where the step leaves the position when nothing moves it
    StepExpression value;        // A, P, the written number, a jump's left side
    StepExpression right;        // a jump's right side
    StepExpression label;        // a jump's label when it is not a number, a guard's label
    uint16_t literal_start = 0;  // the text literal of T and Y
    uint8_t literal_length = 0;
    bool has_literal = false;
    // The letter of the statement a run goes on with when the step leaves the
    // position inside its own statement, and when a J with a number label jumps;
    // kNoNextLetter when the run must find it from the position (the step may leave
    // its statement, or the statement is the last one).
    uint16_t next_letter = kNoNextLetter;
    uint16_t jump_next_letter = kNoNextLetter;
    // Whether the run may end where an A, J or passed-over step leaves the position
    // (an "E" or a "." there), when it does not jump and when it jumps: only then
    // does the run look for its end after the step. True for every other step.
    bool may_end = true;
    bool jump_may_end = true;
    // 1 + the index of the step at next_letter and jump_next_letter once a run has
    // gone on there; 0 before.
    uint16_t next_step = 0;
    uint16_t jump_next_step = 0;
};

struct CompiledProgram {
    // For each text position, 1 + the index of its step in `steps`; 0 for none. A
    // text of 65535 bytes holds fewer statements than that.
    std::vector<uint16_t> step_at;
    std::vector<CompiledStep> steps;
    uint32_t generation = 0;  // counts the times every step was forgotten
};

// Where a run goes on after a step: the letter of the next statement when the step
// knew it, the step there when known, and the step that chose it (1 + indices, 0
// for none) in the generation of steps they belong to.
struct StepCursor {
    uint16_t next_letter = kNoNextLetter;
    uint16_t next_step = 0;
    uint16_t from_step = 0;
    bool jumped = false;  // from_step is a jump that was taken
    // The step just run neither read, wrote nor moved a file (an assignment, a jump,
    // a statement passed over): the run's checks of its files find what they found
    // before it.
    bool channels_untouched = false;
    uint32_t generation = 0;
};

}  // namespace config
