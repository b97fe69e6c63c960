#include "config/compaction.h"

namespace config {

namespace {

bool is_dropped(uint8_t c) { return c == 10 || c == 13 || c == 26 || c == '{' || c == '}'; }

}  // namespace

uint32_t compact_in_place(uint8_t* data, uint32_t size) {
    bool in_quotes = false;
    bool in_comment = false;
    uint32_t write = 0;
    // Bytes are written back from the front; the write index never passes the read one.
    for (uint32_t read = 0; read + 1 < size; ++read) {
        uint8_t c = data[read];
        if (!in_quotes && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 'a' + 'A');
        if (!in_comment && !is_dropped(c) && (in_quotes || c != ' ')) {
            data[write++] = c;
            if (c == '"') in_quotes = !in_quotes;
        }
        // A brace begins a comment even between quotes; a quote inside one flips nothing.
        if (!in_comment && c == '{') {
            in_comment = true;
        } else if (in_comment && c == '}') {
            in_comment = false;
        }
    }
    data[write++] = '.';
    return write;
}

}  // namespace config
