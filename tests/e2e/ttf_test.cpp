// configs/ttf.cfg: the pixel-outline TrueType font of real fonts, read by fontTools
// and fontconfig as an outline font, and rendered by FreeType at the font's own
// size to exactly the dots of every character (`quillon convert --verify`).
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

struct Source {
    const char* name;
    const char* file;
    const char* config;
};

void PrintTo(const Source& s, std::ostream* out) { *out << s.name; }

const Source kSources[] = {
    {"lat15", "/usr/share/consolefonts/Lat15-VGA16.psf.gz", "psf1.cfg"},
    {"fixed6x13", "/usr/share/fonts/X11/misc/6x13.pcf.gz", "pcf.cfg"},
    {"helvR12", "/usr/share/fonts/X11/75dpi/helvR12.pcf.gz", "pcf.cfg"},
};

class PixelTrueType : public testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        const Source& s = GetParam();
        if (!std::filesystem::exists(s.file)) GTEST_SKIP() << s.file << " not installed";
        std::string input = s.file;
        if (std::string(s.config) == "psf1.cfg") {
            ASSERT_TRUE(configtest::write_file(dir.file("in.psf"), configtest::gunzip(s.file)));
            input = "in.psf";
        }
        ASSERT_TRUE(configtest::copy_configuration(
            "ttf.cfg", dir.file("ttf.cfg"),
            {"A:AD=0", std::string("A:AD=") + (s.name == std::string("helvR12") ? "1" : "0")}));
        testsupport::BinaryRun run;
        run.args = {"convert", "--verify", "--from",    s.config,
                    input,     "--to",     "./ttf.cfg", std::string(s.name) + ".ttf"};
        run.working_directory = dir.path();
        const char* path = std::getenv("PATH");
        run.environment = {
            {"PATH", std::string(QUILLON_SOURCE_DIR) + "/configs:" + (path ? path : "")}};
        verified = testsupport::run_binary(run);
        ttf = dir.file(std::string(s.name) + ".ttf");
    }
    testsupport::TempDir dir;
    testsupport::BinaryResult verified;
    std::string ttf;
};

TEST_P(PixelTrueType, FreeTypeRendersEveryCharacterToItsDotsAtTheFontsSize) {
    EXPECT_EQ(verified.exit_status, 0) << verified.err;
}

TEST_P(PixelTrueType, IsAnOutlineFontOfGlyfAndLocaWithoutBitmaps) {
    ASSERT_EQ(verified.exit_status, 0) << verified.err;
    if (configtest::program_available("ttx")) {
        const std::string listing = configtest::run_command("ttx -l '" + ttf + "'").output;
        for (const char* tag :
             {"glyf", "loca", "cmap", "head", "hhea", "hmtx", "maxp", "name", "OS/2", "post"})
            EXPECT_NE(listing.find(std::string("    ") + tag + " "), std::string::npos) << tag;
        EXPECT_EQ(listing.find("EBDT"), std::string::npos);
    }
    if (configtest::program_available("fc-scan")) {
        EXPECT_EQ(configtest::run_command("fc-scan --format '%{scalable}' '" + ttf + "'").output,
                  "True");
    }
}

INSTANTIATE_TEST_SUITE_P(RealFonts, PixelTrueType, testing::ValuesIn(kSources),
                         [](const testing::TestParamInfo<Source>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
