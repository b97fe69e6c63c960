// Undo and redo through the built program: a console font loaded, "A" edited on the
// design screen with keys and a mouse drag, two steps undone and one redone, the font
// saved; the saved file is read here byte by byte.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

using configtest::Bytes;

constexpr int kRows = 16;

// A PSF1 font of 256 glyphs, 8 x 16; every glyph but "A" holds a pattern of its own.
Bytes psf1_font() {
    Bytes font = {0x36, 0x04, 0x00, kRows};
    for (int code = 0; code < 256; ++code) {
        for (int y = 0; y < kRows; ++y) {
            font.push_back(code == 'A' ? 0 : static_cast<uint8_t>(code * 7 + y * 13 + 1));
        }
    }
    return font;
}

// The built program run headless in a folder of its own with psf1.cfg and
// psf1_font() as in.psf, typing `keys` (which load in.psf and save out.psf).
class Psf1Session : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    const Bytes source = psf1_font();

    // The bytes of out.psf after the run; empty, with a failure, when the run failed.
    Bytes run_keys(const std::string& keys) {
        const std::string config =
            testsupport::read_file_text(std::string(QUILLON_SOURCE_DIR) + "/configs/psf1.cfg");
        EXPECT_FALSE(config.empty());
        EXPECT_TRUE(configtest::write_file(dir.file("psf1.cfg"), config));
        EXPECT_TRUE(configtest::write_file(dir.file("in.psf"), source));
        testsupport::BinaryRun run;
        run.args = {"--headless", "--keys-text", keys, "--screen", dir.file("screen.txt")};
        run.working_directory = dir.path();
        run.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QUILLON_HEAP", ""}};
        const testsupport::BinaryResult result = testsupport::run_binary(run);
        EXPECT_EQ(result.exit_status, 0)
            << result.err << testsupport::read_file_text(dir.file("screen.txt"));
        return result.exit_status == 0 ? configtest::read_bytes(dir.file("out.psf")) : Bytes{};
    }
};

// The first byte where `saved` differs from `expected`, named by glyph and row.
void expect_same_glyphs(const Bytes& saved, const Bytes& expected) {
    ASSERT_EQ(saved.size(), expected.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        ASSERT_EQ(saved[i], expected[i])
            << "byte " << i << " (glyph " << (i - 4) / kRows << ", row " << (i - 4) % kRows << ")";
    }
}

using UndoScript = Psf1Session;
using RegionScript = Psf1Session;

TEST_F(UndoScript, KeysAndADragUndoneTwiceAndRedoneOnceLeaveTheExpectedGlyph) {
    // The cursor starts on the baseline row (11) in column 0.
    const std::string edit =
        "<Ins><Right><Right><Ins>"  // step 1: row 11, columns 0-2
        // Step 2: a drag along row 12, columns 2-4; the button is polled once more
        // after each move, as it is between the motions of a real drag.
        "<Down><Mouse 0 0 1><Mouse 40 0 1><Mouse 0 0 1><Mouse 40 0 1><Mouse 0 0 1>"
        "<Mouse 0 0 0>"
        "<Down>+"                  // step 3: row 13, column 4
        "<CtrlZ><AltBksp><CtrlY>"  // steps 3 and 2 undone, 2 redone
        "<Esc><Esc>";              // parameter screen, main menu
    const std::string keys = configtest::load_font_keys("psf1.cfg", "in.psf") + "<F2>S41<Enter>" +
                             edit + configtest::save_font_keys("out.psf") + configtest::kQuit;
    const Bytes saved = run_keys(keys);
    Bytes expected = source;
    const size_t a = 4 + size_t{'A'} * kRows;
    expected[a + 11] = 0xE0;  // columns 0-2
    expected[a + 12] = 0x38;  // columns 2-4
    expect_same_glyphs(saved, expected);
}

// A region copied in "B" and pasted into "A", and a cut in "C" undone: the saved
// file differs from the loaded one in A's three rows only.
TEST_F(RegionScript, ARegionCopiedFromOneCharacterIsPastedIntoAnotherAndACutIsUndone) {
    // The cursor starts on the baseline row (11) in column 0 of each character.
    const std::string keys =
        configtest::load_font_keys("psf1.cfg", "in.psf") +
        "<F2>S42<Enter><CtrlB><Right><Right><Down><Down><CtrlK><Esc><Esc>"  // B: 3 x 3 copied
        "<F2>S41<Enter><Right><CtrlV><Esc><Esc>"                            // A: pasted at 1, 11
        "<F2>S43<Enter><CtrlB><Down><CtrlX><CtrlZ><Esc><Esc>" +             // C: cut, undone
        configtest::save_font_keys("out.psf") +
        configtest::kQuit;
    const Bytes saved = run_keys(keys);
    Bytes expected = source;
    const size_t a = 4 + size_t{'A'} * kRows, b = 4 + size_t{'B'} * kRows;
    for (size_t row = 11; row <= 13; ++row)
        expected[a + row] = static_cast<uint8_t>((source[b + row] & 0xE0) >> 1);
    expect_same_glyphs(saved, expected);
}

}  // namespace
