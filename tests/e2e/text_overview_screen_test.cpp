// The font overview and the text preview on the text adaptor through the headless
// front end: a console font loaded with psf1.cfg, "A" deleted so that one code is
// empty, then the overview or the preview, compared with golden screens (what
// --screen writes while the cells are shown).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
        // At 80 x 25 the half blocks would show 16 glyphs: the table is in braille,
        // 16 columns of 4 rows. The load leaves FF current (rows C0 to F0 shown).
        {"text_overview_braille", "<F2>O"},
        // Five rows down (round to row 0) and three right is 42h, beside the empty
        // 41h; the table has scrolled to rows 1 to 4.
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

// The manual gives the braille overview's legend line in its two ASCII parts, on each
// side of the pattern of all eight dots.
TEST(TextOverviewScreen, TheManualQuotesTheBrailleLegend) {
    auto whole = [](const std::string& path) {
        std::ifstream in(std::string(QUILLON_SOURCE_DIR) + path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string golden = whole("/tests/e2e/golden/text_overview_braille.txt");
    const std::string manual = whole("/docs/QL42.DOC");
    const std::string all_eight = "\u28FF";  // as UTF-8
    const size_t legend = golden.find("Braille cells:");
    ASSERT_NE(legend, std::string::npos);
    const size_t pattern = golden.find(all_eight, legend);
    const size_t end = golden.find('\n', legend);
    ASSERT_LT(pattern, end);
    std::string after = golden.substr(pattern + all_eight.size(), end - pattern - all_eight.size());
    after = after.substr(1, after.find_last_not_of(' '));
    EXPECT_NE(manual.find("\n" + golden.substr(legend, pattern - legend - 1) + "\n"),
              std::string::npos);
    EXPECT_NE(manual.find("\n" + after + "\n"), std::string::npos) << after;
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
