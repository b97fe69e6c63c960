#include "charstore/font_scale.h"

#include <string>
#include <string_view>
#include <vector>

#include "charstore/character_table.h"
#include "charstore/code_table.h"
#include "charstore/conversions.h"
#include "charstore/font_properties.h"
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
    // An advance of its own grows with the dots; the scalable width, in thousandths
    // of the font's size, stays as it is, since the size grows too.
    GlyphMetrics metrics = ws.metrics;
    metrics.advance *= n;
    metrics.advance_y *= n;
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
    ws.metrics = metrics;
    store_current(program);
    return true;
}

// The properties that give sizes in dots or tenths of a point (BDF and X11 names)
// grow with the dots, and so do the sizes in the XLFD name of the font: pixel size,
// point size and average width.
void scale_properties(FontInfo& font, uint8_t n) {
    static constexpr std::string_view kSizes[] = {
        "PIXEL_SIZE",         "POINT_SIZE",          "AVERAGE_WIDTH",      "QUAD_WIDTH",
        "FONT_ASCENT",        "FONT_DESCENT",        "CAP_HEIGHT",         "X_HEIGHT",
        "UNDERLINE_POSITION", "UNDERLINE_THICKNESS", "MIN_SPACE",          "NORM_SPACE",
        "MAX_SPACE",          "END_SPACE",           "SUPERSCRIPT_SIZE",   "SUBSCRIPT_SIZE",
        "STRIKEOUT_ASCENT",   "STRIKEOUT_DESCENT",   "DEFAULT_SPACE_WIDTH"};
    for (std::string_view name : kSizes) {
        const FontProperty* p = find_property(font, name);
        if (p == nullptr || (!p->value.empty() && p->value.front() == '"')) continue;
        set_number_property(font, name, property_number(font, name) * n);
    }
    // -FOUNDRY-FAMILY-WEIGHT-SLANT-SETWIDTH-STYLE-PIXELS-POINTS-RX-RY-SPACING-AVERAGE-...
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t dash = font.name.find('-'); dash != std::string::npos;
         dash = font.name.find('-', start)) {
        fields.push_back(font.name.substr(start, dash - start));
        start = dash + 1;
    }
    fields.push_back(font.name.substr(start));
    if (fields.size() != 15 || !fields[0].empty()) return;  // not an XLFD name
    for (size_t i : {size_t{7}, size_t{8}, size_t{12}}) {
        const std::string& f = fields[i];
        if (f.empty() || f.find_first_not_of("0123456789") != std::string::npos) continue;
        fields[i] = std::to_string(std::stol(f) * n);
    }
    std::string name;
    for (size_t i = 0; i < fields.size(); ++i) name += (i == 0 ? "" : "-") + fields[i];
    font.name = name;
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
    scale_properties(program.chars.font, n);
    select(program, current);
    result.scaled = true;
    return result;
}

}  // namespace charstore
