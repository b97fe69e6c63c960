/*
 * Splits a "%" statement into offsets, lengths and target indexes, so that later runs of the same
 * statement need not scan its text again. The letter and colon are read first, and both halves
 * start from the position kept after the colon. The reading half and the writing half are parsed
 * separately, each on first demand, because the same characters mean names and words in one and a
 * text with expressions in the other. All helpers share the current position as their cursor, so
 * each sets it or relies on where the one before stopped.
 */
#include "config/text_line_forms.h"

#include <string_view>

#include "config/statements.h"

namespace config {

namespace {

bool at_statement_end(const ConfigState& config) {
    return char_at(config, config.position) == ';' || config.position >= final_position(config);
}

// The view must point into the configuration's text, since the offset is a pointer difference from
// its start.
uint16_t offset_in_text(const ConfigState& config, std::string_view characters) {
    return static_cast<uint16_t>(reinterpret_cast<const uint8_t*>(characters.data()) -
                                 text(config));
}

// The letter, and the position after the colon (or where the search for it stopped).
TextLineForm read_common_part(ConfigState& config, uint16_t letter) {
    TextLineForm form;
    config.position = letter;
    form.letter = statement_modifiers(config, letter).first;
    form.has_colon = move_past_colon(config);
    form.after_colon = config.position;
    return form;
}

// %W's words after its target: up to kMostLineWords, each after a comma, until a
// comma or a literal is missing.
void read_words(ConfigState& config, TextLineForm& form) {
    while (form.count < kMostLineWords && char_at(config, config.position) == ',') {
        advance(config, 1);
        const std::string_view word = take_literal_text(config);
        if (word.data() == nullptr) break;
        // The position kept with each word is where the statement goes on when that word matches,
        // so the later words are skipped.
        form.words[form.count++] = {offset_in_text(config, word),
                                    static_cast<uint16_t>(word.size()), config.position};
    }
}

// %D's and %N's names after the count's: up to kMostLineNames, each after a comma.
void read_names(ConfigState& config, TextLineForm& form) {
    while (form.count < kMostLineNames && char_at(config, config.position) == ',') {
        advance(config, 1);
        // A failed target may leave something in this slot, but the count does not grow, so it is
        // not used.
        if (!take_target(config, form.names[form.count])) break;
        ++form.count;
    }
}

void read_reading_part(ConfigState& config, TextLineForm& form) {
    // Set before the early returns, so that a form without a colon or with another letter is not
    // parsed again.
    form.reading_known = true;
    if (!form.has_colon) return;
    config.position = form.after_colon;
    if (form.letter != 'W' && form.letter != 'D' && form.letter != 'N') return;
    form.has_target = take_target(config, form.target);
    form.after_target = config.position;
    if (form.has_target) form.letter == 'W' ? read_words(config, form) : read_names(config, form);
    form.reading_end = config.position;
}

void read_writing_part(ConfigState& config, TextLineForm& form) {
    form.writing_known = true;
    if (!form.has_colon) return;
    config.position = form.after_colon;
    const std::string_view line = take_literal_text(config);
    if (line.data() != nullptr) {
        form.line_start = offset_in_text(config, line);
        form.line_length = static_cast<uint16_t>(line.size());
    }
    form.after_line = config.position;
    // True when an expression starts without a comma before it, as in %D:5; after %D:"A",5 the
    // comma itself starts the writer's loop.
    form.expression_follows = !at_statement_end(config) && char_at(config, config.position) != ',';
}

}  // namespace

const TextLineForm& text_line_form(ConfigState& config, uint16_t letter, bool reading) {
    std::vector<uint16_t>& index = config.text_line_form_index;
    if (letter >= index.size()) index.resize(letter + 1u, 0);
    // Entries are 1 + the form's index, so 0 means not met yet: the first form stores 1 and is
    // found at 0.
    if (index[letter] == 0) {
        config.text_line_forms.push_back(read_common_part(config, letter));
        index[letter] = static_cast<uint16_t>(config.text_line_forms.size());
    }
    TextLineForm& form = config.text_line_forms[index[letter] - 1u];
    if (reading && !form.reading_known) read_reading_part(config, form);
    if (!reading && !form.writing_known) read_writing_part(config, form);
    return form;
}

}  // namespace config
