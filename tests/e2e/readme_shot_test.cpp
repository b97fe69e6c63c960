// The README as a user follows it: its picture of the design screen is what the
// program shows today, and its five-minute tour, run as the key script it gives,
// loads a console font, edits a character, saves it and prints a test line.
//
// QUILLON_UPDATE_SCREENSHOT=1 writes docs/design-screen.png afresh
// (scripts/update-screenshot.sh does that).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontends/common/screen_picture.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using testsupport::BinaryResult;
using testsupport::BinaryRun;
using testsupport::read_file_text;
using testsupport::run_binary;

const std::string kSource = QUILLON_SOURCE_DIR;
const std::string kPicturePath = kSource + "/docs/design-screen.png";

// The character of the picture, a matrix of X's and spaces for load option 6.
const char* const kLetter =
    "                \n"
    "     XXXXXX     \n"
    "   XXX    XXX   \n"
    "  XX        XX  \n"
    "  XX        XX  \n"
    " XX          XX \n"
    " XX          XX \n"
    " XX          XX \n"
    " XX          XX \n"
    " XX     XX   XX \n"
    "  XX     XX XX  \n"
    "  XX      XXXX  \n"
    "   XXX     XXX  \n"
    "     XXXXXX  XX \n"
    "              XX\n"
    "                \n";

BinaryResult quillon(const std::string& directory, std::vector<std::string> args,
                     std::vector<std::pair<std::string, std::string>> environment = {}) {
    BinaryRun run;
    run.args = std::move(args);
    run.working_directory = directory;
    run.environment = {
        {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QUILLON_PRINTER", ""}, {"QUILLON_HEAP", ""}};
    for (auto& setting : environment) run.environment.push_back(std::move(setting));
    return run_binary(run);
}

TEST(Readme, DesignScreenPictureIsCurrent) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("letter.txt")) << kLetter;
    const std::string shot = dir.file("design-screen.png");
    const BinaryResult r =
        quillon(dir.path(), {"--headless", "--shot", shot, "--keys-text",
                             "<F4>FIletter.txt<Enter>6<Up><Left><Left><Ins><Shot><Esc><F9>y"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    std::string error;
    const auto fresh = frontends::read_png(shot, error);
    ASSERT_TRUE(fresh) << error;
    EXPECT_EQ(fresh->width, 640);
    EXPECT_EQ(fresh->height, 480) << "the VGA design screen";

    const char* update = std::getenv("QUILLON_UPDATE_SCREENSHOT");
    const bool updating = update != nullptr && *update != '\0';
    const bool missing = !fs::exists(kPicturePath);
    if (updating || missing) {
        fs::copy_file(shot, kPicturePath, fs::copy_options::overwrite_existing);
        if (!updating) ADD_FAILURE() << kPicturePath << " was missing and has been written";
        return;
    }
    const auto committed = frontends::read_png(kPicturePath, error);
    ASSERT_TRUE(committed) << error;
    EXPECT_TRUE(*fresh == *committed)
        << "the design screen no longer looks as README.md shows it; run "
           "scripts/update-screenshot.sh and commit docs/design-screen.png";
}

// The key script of the README's tour: the text between the quotes after --keys-text
// on its "quillon --headless" line.
std::string tour_script() {
    const std::string readme = read_file_text(kSource + "/README.md");
    const std::string marker = "quillon --headless --keys-text '";
    const size_t start = readme.find(marker);
    if (start == std::string::npos) return "";
    const size_t from = start + marker.size();
    const size_t end = readme.find('\'', from);
    return end == std::string::npos ? "" : readme.substr(from, end - from);
}

TEST(Readme, TourWorksAsWritten) {
    const std::string font = "/usr/share/consolefonts/Lat15-VGA16.psf.gz";
    if (!fs::exists(font)) GTEST_SKIP() << font << " is not installed (console-setup-linux)";
    const std::string script = tour_script();
    ASSERT_FALSE(script.empty()) << "README.md has no tour key script";
    // The run below is the uninstalled build's: the README must say how it finds
    // the configuration, and where an installed quillon lives.
    const std::string readme = read_file_text(kSource + "/README.md");
    EXPECT_NE(readme.find("export PATH=\"$PWD/configs:$PATH\""), std::string::npos);
    EXPECT_NE(readme.find("`~/.local/bin` on PATH"), std::string::npos);

    testsupport::TempDir dir;
    const std::string original = dir.file("lat15.psf");
    const std::string unpack = "gzip -dc '" + font + "' > '" + original + "'";
    const int unpacked = std::system(unpack.c_str());
    ASSERT_TRUE(WIFEXITED(unpacked) && WEXITSTATUS(unpacked) == 0) << unpack;

    // As an installed quillon finds psf1.cfg by name; here the source tree's
    // configurations are on PATH.
    const BinaryResult r = quillon(dir.path(), {"--headless", "--keys-text", script},
                                   {{"PATH", kSource + "/configs"}});
    ASSERT_EQ(r.exit_status, 0) << r.err;

    const std::string before = read_file_text(original);
    const std::string after = read_file_text(dir.file("mine.psf"));
    ASSERT_EQ(after.size(), before.size())
        << "a PSF1 font of 256 glyphs of 16 rows and its Unicode table";
    EXPECT_EQ(after.substr(0, 2), "\x36\x04");
    const size_t glyph_a = 4 + 0x41 * 16;
    ASSERT_GE(before.size(), glyph_a + 16);
    EXPECT_NE(after.substr(glyph_a, 16), before.substr(glyph_a, 16)) << "the edited A";
    EXPECT_EQ(after.substr(glyph_a + 16, 16 * 10), before.substr(glyph_a + 16, 16 * 10))
        << "the glyphs after A as they were";
    EXPECT_EQ(read_file_text(dir.file("lpt1.prn")), "Hello, world\r\n");
}

}  // namespace
