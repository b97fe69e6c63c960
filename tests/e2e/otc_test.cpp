// `quillon convert --otc`: several sizes of one family, each loaded as its own font,
// saved as one OpenType collection of bitmap faces; read by fontconfig, fontTools
// and (with --verify) FreeType face by face.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

const char* const kTerminus[] = {"/usr/share/fonts/X11/misc/ter-u12n_unicode.pcf.gz",
                                 "/usr/share/fonts/X11/misc/ter-u16n_unicode.pcf.gz",
                                 "/usr/share/fonts/X11/misc/ter-u32n_unicode.pcf.gz"};

class Collection : public testing::Test {
protected:
    testsupport::BinaryResult convert(const std::vector<std::string>& args) {
        return testsupport::run_convert(dir.path(), args);
    }
    testsupport::TempDir dir;
};

TEST_F(Collection, ThreeSizesBecomeThreeBitmapFacesOfOneFamilyThatFreeTypeReadsBack) {
    for (const char* f : kTerminus)
        if (!std::filesystem::exists(f)) GTEST_SKIP() << f << " not installed";
    const auto made = convert({"--verify", "--from", "pcf.cfg", "--otc", "terminus.otc",
                               kTerminus[0], kTerminus[1], kTerminus[2]});
    ASSERT_EQ(made.exit_status, 0) << made.err;
    const std::string otc = dir.file("terminus.otc");
    if (configtest::program_available("fc-scan")) {
        EXPECT_EQ(configtest::run_command(
                      "fc-scan --format '%{family} %{pixelsize} %{scalable}\\n' '" + otc + "'")
                      .output,
                  "terminus 12 False\nterminus 16 False\nterminus 32 False\n");
    }
    if (configtest::program_available("ttx")) {
        for (const char* face : {"0", "2"}) {
            const std::string listing =
                configtest::run_command("ttx -l -y " + std::string(face) + " '" + otc + "'").output;
            EXPECT_NE(listing.find("    EBLC "), std::string::npos) << face << listing;
        }
    }
}

TEST_F(Collection, NamesNoOtherOutputAndWritesNothingWhenAnInputFails) {
    const auto both = convert({"--from", "pcf.cfg", "--otc", "a.otc", "--to", "bdf.cfg", "x"});
    EXPECT_EQ(both.exit_status, 2);
    EXPECT_NE(both.err.find("--otc is the output: it takes no --to, --to-dir or --ext"),
              std::string::npos)
        << both.err;
    ASSERT_TRUE(configtest::write_file(dir.file("bad.pcf"), std::string("not a font")));
    if (!std::filesystem::exists(kTerminus[0])) GTEST_SKIP() << kTerminus[0] << " not installed";
    const auto failed = convert({"--from", "pcf.cfg", "--otc", "a.otc", kTerminus[0], "bad.pcf"});
    EXPECT_EQ(failed.exit_status, 1);
    EXPECT_NE(failed.err.find("Not a PCF font"), std::string::npos) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.otc")));
}

}  // namespace
