#pragma once
// The undo history: every change to the font is one step that can be undone and
// redone. A step holds copies of the character records it may touch and of the
// working set, taken before the change. Undoing a step swaps those copies with the
// font's own records, so that the same step then holds what a redo brings back.
//
// The copies live in reclaimable heap blocks (platform/heap.h): they count as free
// memory, and when a request finds too little, the history gives up its oldest steps
// first. So the history never costs the font a block and never refuses a change.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "charstore/char_store.h"
#include "platform/heap.h"

struct Program;

namespace history {

// A character code as a step keeps it: 16 bits, so that codes beyond one bank of 256
// need no change to the history.
using CharCode = uint16_t;

// At least this many steps are kept while memory allows; the oldest go beyond it.
inline constexpr size_t kMaxSteps = 256;

struct RecordCopy {
    CharCode code = 0;
    platform::HeapBlock record;  // empty when the code held no character
    uint16_t block_size = 0;
};

struct Step {
    std::vector<RecordCopy> records;  // one per code the step covers, no code twice
    charstore::WorkingSet ws;         // its bitmap pointer is set again on restore
};

struct History {
    History() = default;
    History(const History&) = delete;
    History& operator=(const History&) = delete;
    ~History();  // takes the reclaimer off the heap it was hung on

    std::deque<Step> undo_steps;  // oldest first
    std::deque<Step> redo_steps;  // the next one to redo last
    std::optional<Step> open;     // begun and not yet ended: the state before a change
    platform::Heap* heap = nullptr;  // where the reclaimer hangs, once a step was begun
};

// Begins a step that covers `codes` and the working set; a step still open is ended
// first. When memory cannot hold the copies, no step is open afterwards (the change
// goes ahead, it just cannot be undone) and the older steps are gone.
void begin_step(Program& program, std::span<const CharCode> codes);
void begin_step_for_current(Program& program);  // covers the current code
void begin_step_for_font(Program& program);     // covers all 256 codes
// Ends the open step. Kept, dropping every redo step, when the font or the working set
// now differs from its copies; dropped when nothing changed. True when kept.
bool end_step(Program& program);
// While the open step still matches the font and the current code, keeps it (no new
// copy is taken); otherwise ends it and begins a fresh one for the current code.
void renew_step(Program& program);
// Drops the open step without keeping it.
void discard_open_step(Program& program);
bool open_step_changed(const Program& program);

// Ends any open step, then restores the state before the newest step (undo) or after
// the next undone one (redo), current code included. False when there was none.
bool undo(Program& program);
bool redo(Program& program);

}  // namespace history
