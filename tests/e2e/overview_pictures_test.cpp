// Golden pictures of the font overview and the text preview for a loaded console
// font, taken with --shot. A missing picture is written and the test fails (look at
// it, then commit it); a mismatch writes NAME-ACTUAL.png beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/config_runs.h"
#include "frontends/common/screen_picture.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

const std::string kGolden = std::string(QUILLON_SOURCE_DIR) + "/tests/e2e/golden/";
const std::string kConsoleFont = "/usr/share/consolefonts/Lat15-VGA16.psf.gz";

void expect_golden_picture(const std::string& name, const std::string& shot) {
    std::string error;
    const auto fresh = frontends::read_png(shot, error);
    ASSERT_TRUE(fresh) << error;
    const std::string golden = kGolden + name + ".png";
    if (!fs::exists(golden)) {
        fs::copy_file(shot, golden);
        ADD_FAILURE() << golden << " was missing and has been written";
        return;
    }
    const auto committed = frontends::read_png(golden, error);
    ASSERT_TRUE(committed) << error;
    if (*fresh == *committed) return;
    fs::copy_file(shot, kGolden + name + "-ACTUAL.png", fs::copy_options::overwrite_existing);
    ADD_FAILURE() << name << " differs from its golden picture; see " << name << "-ACTUAL.png";
}

class OverviewPictures : public testing::Test {
protected:
    void SetUp() override {
        const configtest::Bytes font = configtest::gunzip(kConsoleFont);
        if (font.empty()) GTEST_SKIP() << kConsoleFont << " is not installed";
        ASSERT_TRUE(configtest::write_file(dir.file("font.psf"), font));
        const std::string config =
            testsupport::read_file_text(std::string(QUILLON_SOURCE_DIR) + "/configs/psf1.cfg");
        ASSERT_TRUE(configtest::write_file(dir.file("psf1.cfg"), config));
    }
    // Loads the font, deletes "A" (so that one code is empty), then these keys.
    void shoot(const std::string& keys, const std::string& shot) {
        testsupport::BinaryRun run;
        run.args = {"--headless", "--shot", shot, "--keys-text",
                    configtest::load_font_keys("psf1.cfg", "font.psf") + "<F2>D41<Enter><Esc>" +
                        keys + "<Shot>"};
        run.working_directory = dir.path();
        run.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QUILLON_HEAP", ""}};
        const testsupport::BinaryResult result = testsupport::run_binary(run);
        ASSERT_EQ(result.exit_status, 3) << result.err;  // the script ran out at a wait
    }
    testsupport::TempDir dir;
};

TEST_F(OverviewPictures, EveryCharacterAsItsPictureWithTheSelectionMagnified) {
    shoot("<F2>O<Right><Right><Down><Down><Down><Down>", dir.file("overview.png"));
    expect_golden_picture("font_overview_vga", dir.file("overview.png"));
}

TEST_F(OverviewPictures, APreviewLineAtOneToOneAndMagnifiedWithAMissingCharacterBoxed) {
    shoot("<F2>OPQuillon: BAD fonts, gjpq!", dir.file("preview.png"));
    expect_golden_picture("text_preview_vga", dir.file("preview.png"));
}

// Enter opens the design screen on the selection; the overview comes back with Esc.
TEST_F(OverviewPictures, EnterOpensTheDesignScreenOnTheSelection) {
    shoot("<F2>O<Up><Right><Enter>", dir.file("design.png"));
    std::string error;
    const auto picture = frontends::read_png(dir.file("design.png"), error);
    ASSERT_TRUE(picture) << error;
    // The load leaves FF current; up is EF, and right wraps round its row to E0.
    shoot("<F2>SE0<Enter>", dir.file("direct.png"));
    const auto direct = frontends::read_png(dir.file("direct.png"), error);
    ASSERT_TRUE(direct) << error;
    EXPECT_TRUE(*picture == *direct);
}

}  // namespace
