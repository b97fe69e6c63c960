// The design screen of the text adaptor through the headless front end: "A" of a
// console font loaded with psf1.cfg, then edited, compared with golden screens
// (what --screen writes while the cells are shown).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

const std::string kFont = "/usr/share/consolefonts/Lat15-VGA16.psf.gz";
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
        testsupport::TempDir dir;
        const std::string unpack = "gzip -dc '" + kFont + "' > '" + dir.file("lat15.psf") + "'";
        ASSERT_EQ(std::system(unpack.c_str()), 0);
        const std::string screen = dir.file("screen.txt");
        testsupport::BinaryRun run;
        run.args = {"--headless",
                    "--adaptor",
                    "TEXT",
                    "--screen",
                    screen,
                    "--keys-text",
                    kOpenA + c.keys + "<Shot><F9>y"};
        run.working_directory = dir.path();
        run.environment = {{"PATH", std::string(QUILLON_SOURCE_DIR) + "/configs"}};
        const testsupport::BinaryResult r = testsupport::run_binary(run);
        ASSERT_EQ(r.exit_status, 0) << r.err;
        testsupport::expect_golden(c.golden, testsupport::read_file_text(screen));
    }
}

}  // namespace
