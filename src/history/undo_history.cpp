#include "history/undo_history.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "charstore/character_table.h"
#include "shell/program.h"
#include "state/parameter_mirror.h"

namespace history {

namespace {

// The table holds one bank today: a code's low byte picks its entry.
charstore::CharacterEntry& entry_of(charstore::CharStore& store, CharCode code) {
    return store.table[code & 0xFFu];
}
const charstore::CharacterEntry& entry_of(const charstore::CharStore& store, CharCode code) {
    return store.table[code & 0xFFu];
}

// Gives back reclaimable memory until `missing` bytes are free: the redo steps
// (furthest first), then the undo steps (oldest first), the open step last.
void reclaim(History& history, size_t missing) {
    const size_t start = history.heap->reclaimable();
    auto enough = [&] { return start - history.heap->reclaimable() >= missing; };
    while (!history.redo_steps.empty() && !enough()) history.redo_steps.pop_front();
    while (!history.undo_steps.empty() && !enough()) history.undo_steps.pop_front();
    if (!enough()) history.open.reset();
}

void hang_reclaimer(Program& program) {
    History& history = program.history;
    if (history.heap == &program.pc.heap) return;
    history.heap = &program.pc.heap;
    history.heap->set_reclaimer([&history](size_t missing) { reclaim(history, missing); });
}

bool copy_record(platform::Heap& heap, const charstore::CharacterEntry& entry, RecordCopy& copy) {
    copy.block_size = entry.block_size;
    if (!entry.record) return true;
    copy.record = heap.allocate_reclaimable(entry.record.size());
    if (!copy.record) return false;
    std::memcpy(copy.record.data(), entry.record.data(), entry.record.size());
    return true;
}

bool same_record(const charstore::CharacterEntry& entry, const RecordCopy& copy) {
    if (entry.block_size != copy.block_size) return false;
    if (static_cast<bool>(entry.record) != static_cast<bool>(copy.record)) return false;
    if (!entry.record) return true;
    return entry.record.size() == copy.record.size() &&
           std::memcmp(entry.record.data(), copy.record.data(), entry.record.size()) == 0;
}

// The working set's parameters and code; the bitmap pointer follows from the table.
bool same_working_set(const charstore::WorkingSet& a, const charstore::WorkingSet& b) {
    auto key = [](const charstore::WorkingSet& w) {
        return std::tuple(w.cc, w.cw, w.ch, w.df, w.pw, w.yd, w.lo, w.to, w.dl, w.xd,
                          w.orientation, w.v, w.dc, w.bitmap_bytes);
    };
    return key(a) == key(b);
}

bool font_matches(const Program& program, const Step& step) {
    for (const RecordCopy& copy : step.records) {
        if (!same_record(entry_of(program.chars, copy.code), copy)) return false;
    }
    return same_working_set(program.chars.ws, step.ws);
}

// Exchanges the step's copies with the font's records and working set. No memory is
// needed: each block only changes hands (and kind, since the font's blocks are never
// reclaimable).
void exchange(Program& program, Step& step) {
    charstore::CharStore& store = program.chars;
    platform::Heap& heap = program.pc.heap;
    for (RecordCopy& copy : step.records) {
        charstore::CharacterEntry& entry = entry_of(store, copy.code);
        heap.set_reclaimable(entry.record, true);
        heap.set_reclaimable(copy.record, false);
        std::swap(entry.record, copy.record);
        std::swap(entry.block_size, copy.block_size);
    }
    std::swap(store.ws, step.ws);
    charstore::CharacterEntry& current = store.table[store.ws.cc];
    store.ws.bitmap = current.record ? current.record.data() + charstore::kHeaderSize : nullptr;
    store.ws.bitmap_bytes =
        current.record ? static_cast<uint32_t>(current.record.size() - charstore::kHeaderSize) : 0;
    // A step always starts from a font whose current code has a character; should one
    // not, the store is kept with a current character all the same.
    if (!current.record) charstore::ensure_current_character(program);
    config::parameters_to_variables(program);
}

void keep(History& history, Step&& step) {
    history.redo_steps.clear();
    history.undo_steps.push_back(std::move(step));
    while (history.undo_steps.size() > kMaxSteps) history.undo_steps.pop_front();
}

}  // namespace

History::~History() {
    if (heap != nullptr) heap->set_reclaimer(nullptr);
}

void begin_step(Program& program, std::span<const CharCode> codes) {
    end_step(program);
    hang_reclaimer(program);
    Step step;
    step.ws = program.chars.ws;
    step.records.reserve(codes.size());
    for (CharCode code : codes) {
        const bool seen = std::any_of(step.records.begin(), step.records.end(),
                                      [&](const RecordCopy& c) { return c.code == code; });
        if (seen) continue;
        RecordCopy& copy = step.records.emplace_back();
        copy.code = code;
        if (!copy_record(program.pc.heap, entry_of(program.chars, code), copy)) return;
    }
    program.history.open = std::move(step);
}

void begin_step_for_current(Program& program) {
    const CharCode code = program.chars.ws.cc;
    begin_step(program, std::span<const CharCode>(&code, 1));
}

void begin_step_for_font(Program& program) {
    std::vector<CharCode> codes(256);
    for (size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<CharCode>(i);
    begin_step(program, codes);
}

bool open_step_changed(const Program& program) {
    return program.history.open && !font_matches(program, *program.history.open);
}

bool end_step(Program& program) {
    History& history = program.history;
    if (!history.open) return false;
    const bool changed = open_step_changed(program);
    if (changed) keep(history, std::move(*history.open));
    history.open.reset();
    return changed;
}

void renew_step(Program& program) {
    const History& history = program.history;
    if (history.open && history.open->ws.cc == program.chars.ws.cc && !open_step_changed(program))
        return;
    begin_step_for_current(program);
}

void discard_open_step(Program& program) { program.history.open.reset(); }

bool undo(Program& program) {
    History& history = program.history;
    end_step(program);
    if (history.undo_steps.empty()) return false;
    Step step = std::move(history.undo_steps.back());
    history.undo_steps.pop_back();
    exchange(program, step);
    history.redo_steps.push_back(std::move(step));
    return true;
}

bool redo(Program& program) {
    History& history = program.history;
    end_step(program);
    if (history.redo_steps.empty()) return false;
    Step step = std::move(history.redo_steps.back());
    history.redo_steps.pop_back();
    exchange(program, step);
    history.undo_steps.push_back(std::move(step));
    return true;
}

}  // namespace history
