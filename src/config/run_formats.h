#pragma once
// Characters laid out in the data format (and cell) that a writer needs, for one
// writing or printing run: the record each had before is kept and put back when the
// run ends, so the font in memory is as it was.
#include <cstdint>

#include "charstore/character_table.h"

struct Program;

namespace config {

// The format FT and FP want; pw and yd 0 when not given, cell 0 x 0 when the
// characters keep their size and offsets.
struct WantedFormat {
    uint8_t df = 1, pw = 0, yd = 0;
    uint16_t cell_width = 0, cell_height = 0;
    int16_t baseline = 0;
    bool in_cell() const { return cell_width != 0; }
    bool matches(const charstore::RecordHeader& h) const {
        const bool format = h.df == df && (pw == 0 || h.pw == pw) && (yd == 0 || h.yd == yd);
        return format && (!in_cell() || (h.cw == cell_width && h.ch == cell_height && h.lo == 0 &&
                                         h.to == baseline));
    }
};

// Converts every character that does not match; answers the characters the format
// check refused (they keep their format).
int32_t convert_for_run(Program& program, const WantedFormat& wanted);

// Puts back the records the run's conversions replaced.
void restore_converted_characters(Program& program);

}  // namespace config
