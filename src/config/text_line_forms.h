#pragma once
// The forms of the "%" statements (config/state/text_line_form.h), read the first
// time a run meets each one and kept by the position of its statement letter.
#include "config/state/config_state.h"

namespace config {

// The form of the "%" statement whose letter is at `letter`, with the part a
// reading run takes (`reading`) or the part a writing run takes read too. Reading
// it moves the current position; the caller puts it where the statement leaves it.
const TextLineForm& text_line_form(ConfigState& config, uint16_t letter, bool reading);

}  // namespace config
