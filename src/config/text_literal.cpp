#include "config/text_literal.h"

#include <algorithm>

namespace config {

TextRef take_text_literal(ConfigState& config) {
    uint32_t open = config.position;
    uint32_t first = open + 1;
    uint32_t count = 0;
    if (open < config.literal_length.size() && config.literal_length[open] != kLiteralUnknown) {
        count = config.literal_length[open];
    } else {
        const uint8_t* bytes = text(config);
        uint32_t end = first;
        uint32_t final_dot = final_position(config);
        while (end < final_dot && bytes[end] != '"') ++end;
        count = end > first ? end - first : 0;
        if (open < config.literal_length.size())
            config.literal_length[open] = static_cast<uint16_t>(count);
    }
    uint32_t close = first + count;
    // Past the closing quote; an unclosed literal stops on the final ".".
    config.position = static_cast<uint16_t>(std::min<uint32_t>(close, final_position(config)));
    if (char_at(config, close) == '"') advance(config, 1);

    TextRef ref;
    ref.present = true;
    ref.start = static_cast<uint16_t>(std::min<uint32_t>(first, config.length));
    ref.length = static_cast<uint8_t>(std::min<uint32_t>(count, kMaxLiteralLength));
    return ref;
}

}  // namespace config
