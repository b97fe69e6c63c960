#pragma once
// The small font the text preview tests set their lines in.
#include <gtest/gtest.h>

#include "charstore/charstore_fixture.h"

namespace design_test {

// FW 5, FH 6, BL 4; "i" is 3 x 4 with left offset 1 and its row 3 on the baseline,
// one dot at (0, 0); "x" is missing.
inline void make_preview_font(Program& p) {
    p.settings.fw = 5;
    p.settings.fh = 6;
    p.settings.bl = 4;
    ASSERT_TRUE(charstore_test::make_character(p, 'i', {3, 4}, 1, 3));
    charstore::write_dot(p.chars, 0, 0, 1);
    charstore::store_current(p);
}

}  // namespace design_test
