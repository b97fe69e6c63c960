#include "charstore/font_scale.h"

#include <vector>

#include "charstore/character_table.h"
#include "charstore/code_table.h"
#include "charstore/conversions.h"
#include "state/program.h"

namespace charstore {

namespace {

// The expand counts that multiply a size by n: b 1 doubles, then b 2 adds half of
// the doubled size (3 times), or b 1 doubles again (4 times).
std::vector<uint8_t> expand_counts(uint8_t n) {
    switch (n) {
        case 2: return {1};
        case 3: return {1, 2};
        case 4: return {1, 1};
        default: return {};
    }
}

bool expand(Program& program, ConversionKind kind, uint8_t b) {
    if (!prepare(program, kind, b)) return false;
    convert(program, kind, b);
    return true;
}

// The row that lies just above the baseline is row TO of a character (and the cell's
// baseline lies BL + 1 rows below its top): a row r above it covers rows r*n to
// r*n + n - 1 after scaling, so the top row TO becomes (TO + 1) * n - 1.
int32_t scaled_top(int32_t top, uint8_t n) { return (top + 1) * n - 1; }

bool fits_int16(int32_t v) { return v >= -32768 && v <= 32767; }

// 0x0041, or as many digits as a code beyond 0xFFFF needs.
std::string code_text(Code code) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    for (Code rest = code; rest > 0 || digits.size() < 4; rest >>= 4)
        digits.insert(digits.begin(), kDigits[rest & 15]);
    return "0x" + digits;
}

bool scale_character(Program& program, Code code, uint8_t n, ScaleResult& result) {
    if (!select(program, code)) return true;
    WorkingSet& ws = program.chars.ws;
    const int32_t lo = ws.lo * n, to = scaled_top(ws.to, n);
    if (!fits_int16(lo) || !fits_int16(to)) {
        result.message = "The offsets of character " + code_text(code) + " do not fit when scaled.";
        return false;
    }
    for (uint8_t b : expand_counts(n)) {
        if (!expand(program, ConversionKind::kExpandWidth, b) ||
            !expand(program, ConversionKind::kExpandHeight, b)) {
            result.message = "Character " + code_text(code) + " is too large when scaled.";
            return false;
        }
    }
    ws.lo = static_cast<int16_t>(lo);
    ws.to = static_cast<int16_t>(to);
    store_current(program);
    return true;
}

}  // namespace

ScaleResult scale_font(Program& program, uint8_t n) {
    ScaleResult result;
    if (!is_scale_factor(n)) {
        result.message = "The scale must be 2, 3 or 4.";
        return result;
    }
    shell::Settings& settings = program.settings;
    const uint32_t fw = uint32_t{settings.fw} * n, fh = uint32_t{settings.fh} * n;
    const int32_t bl = scaled_top(settings.bl, n);
    if (fw > 0xFFFF || fh > 0xFFFF || bl < 0 || bl > 0xFFFF) {
        result.message = "The font cell is too large when scaled.";
        return result;
    }
    const Code current = current_code(program.chars.ws);
    const int32_t first = lowest_code_with_character(program.chars);
    for (int32_t code = first; code >= 0;) {
        if (!scale_character(program, static_cast<Code>(code), n, result)) return result;
        const int32_t next = next_code_with_character(program.chars.table, static_cast<Code>(code),
                                                      Direction::kForward);
        if (next <= code) break;  // went round to the first
        code = next;
    }
    settings.fw = static_cast<uint16_t>(fw);
    settings.fh = static_cast<uint16_t>(fh);
    settings.bl = static_cast<uint16_t>(bl);
    select(program, current);
    result.scaled = true;
    return result;
}

}  // namespace charstore
