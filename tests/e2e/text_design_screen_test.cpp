// The design screen of the text adaptor through the headless front end: "A" of a
// console font loaded with psf1.cfg, then edited, compared with golden screens
// (what --screen writes while the cells are shown).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/binary_runner.h"
#include "support/harness.h"
#include "support/text_screens.h"

namespace {

const std::string& kFont = testsupport::kTextScreenFont;
const std::string kOpenA = "<F7>CFpsf1.cfg<Enter><Esc><F4>FIlat15.psf<Enter>1S41";

struct Case {
    const char* golden;
    const char* keys;  // after "A" is open
};

TEST(TextDesignScreen, ShowsTheCharacterInCellsAsItIsEdited) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << kFont << " is not installed";
    const Case cases[] = {
        {"text_design_loaded", ""},
        // A dot written on the baseline between the legs, one erased from the left leg.
        {"text_design_plus_minus", "<Right><Right><Right>+<Up><Up><Left><Left>-"},
        {"text_design_shift_right", "S2R"},
        // A character 40 rows high shows 22 at a time; V D scrolls the window down.
        {"text_design_view_scroll", "24RH<Down>VD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const auto screen = testsupport::text_adaptor_screen(kOpenA + c.keys);
        if (screen) testsupport::expect_golden(c.golden, *screen);
    }
}

}  // namespace
