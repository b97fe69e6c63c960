// The font overview and the text preview on the text adaptor through the headless
// front end: a console font loaded with psf1.cfg, "A" deleted so that one code is
// empty, then the overview or the preview, compared with golden screens (what
// --screen writes while the cells are shown).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/binary_runner.h"
#include "support/harness.h"
#include "support/text_screens.h"

namespace {

const std::string& kFont = testsupport::kTextScreenFont;
const std::string kLoad = "<F4>CFpsf1.cfg<Enter>FIlat15.psf<Enter>1<Esc><F2>D41<Enter><Esc>";

struct Case {
    const char* golden;
    const char* keys;  // after the load
};

TEST(TextOverviewScreen, ShowsTheOverviewAndThePreviewInCells) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << kFont << " is not installed";
    const Case cases[] = {
        // The load leaves FF current: five rows down (round to row 0) and three right
        // is 42h, beside the empty 41h; the table has scrolled to rows 3 and 4.
        {"text_overview_selection", "<F2>O<Down><Down><Down><Down><Down><Right><Right><Right>"},
        // Down goes round to row 0, two Ups back to row E: the last rows and columns.
        {"text_overview_scrolled", "<F2>O<Down><Up><Up>"},
        {"text_preview_line", "<F2>OPQuillon: BAD!"},
        // Ctrl+T on the design screen of "B", and the screen it comes back to.
        {"text_preview_from_design", "<F2>S42<Enter><F3><x14>AB"},
        {"text_preview_back_to_design", "<F2>S42<Enter><F3><x14>AB<Esc><Right>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const auto screen = testsupport::text_adaptor_screen(kLoad + c.keys);
        if (screen) testsupport::expect_golden(c.golden, *screen);
    }
}

}  // namespace

namespace {

// PgDn pages the magnified line a screen's width on, PgUp back to where it was.
TEST(TextOverviewScreen, ThePreviewPagesItsMagnifiedLine) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << kFont << " is not installed";
    const auto first = testsupport::text_adaptor_screen(kLoad + "<F2>OPQuillon: BAD!");
    const auto paged = testsupport::text_adaptor_screen(kLoad + "<F2>OPQuillon: BAD!<PgDn>");
    const auto back = testsupport::text_adaptor_screen(kLoad + "<F2>OPQuillon: BAD!<PgDn><PgUp>");
    const auto past = testsupport::text_adaptor_screen(kLoad + "<F2>OPQuillon: BAD!<PgUp>");
    if (!first || !paged || !back || !past) return;
    EXPECT_NE(*paged, *first);
    EXPECT_EQ(*back, *first);
    EXPECT_EQ(*past, *first) << "PgUp at the start stays there";
    testsupport::expect_golden("text_preview_paged", *paged);
}

}  // namespace
