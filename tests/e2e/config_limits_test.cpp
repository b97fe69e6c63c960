// The limits of the shipped configurations, run through the built program: fonts
// whose values a configuration cannot hold are refused with one line before the
// cell changes, saves of sizes no character holds write nothing, blank glyphs are
// written exactly, and the configurations that only write answer a load with the
// ones that read.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

using configtest::Bytes;

using configtest::shipped_configuration;

void put_long_le(Bytes& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A PSF2 file of `glyphs` glyphs of the given size, each byte of glyph n set to
// n * 7 + its index; `charsize` is what the header claims (0: the true size).
Bytes psf2_file(uint32_t width, uint32_t height, int glyphs, uint32_t charsize = 0) {
    const uint32_t true_size = (width + 7) / 8 * height;
    Bytes file = {0x72, 0xB5, 0x4A, 0x86};
    for (uint32_t v :
         {0u, 32u, 0u, uint32_t(glyphs), charsize ? charsize : true_size, height, width})
        put_long_le(file, v);
    for (int n = 0; n < glyphs; ++n)
        for (uint32_t i = 0; i < true_size; ++i)
            file.push_back(static_cast<uint8_t>(n * 7 + int(i)));
    return file;
}

// What psf2.cfg saves for a font read from psf2_file(width, height, glyphs): 256
// glyphs, the missing ones blank.
Bytes psf2_saved(uint32_t width, uint32_t height, int glyphs) {
    Bytes file = psf2_file(width, height, glyphs);
    file[16] = 0;  // 256 glyphs
    file[17] = 1;
    file.resize(file.size() + size_t(256 - glyphs) * ((width + 7) / 8 * height), 0);
    return file;
}

class ConfigLimits : public testing::Test {
protected:
    // Copies configs/NAME into the directory; `edit` replaces one statement first.
    void use_configuration(const std::string& name,
                           const std::pair<std::string, std::string>& edit = {}) {
        ASSERT_TRUE(configtest::copy_configuration(name, file(name), edit));
    }

    // Runs the keys and the quit question; the screen is the one of the last <Shot>.
    void run(const std::string& keys) {
        std::filesystem::remove(file("quillon.qlc"));
        testsupport::BinaryRun binary;
        binary.args = {"--headless",       "--keys-text", keys + configtest::kQuit, "--screen",
                       file("screen.txt"), "--printer",   file("printer.out")};
        binary.working_directory = dir.path();
        binary.environment = {{"DISPLAY", ""},
                              {"WAYLAND_DISPLAY", ""},
                              {"QUILLON_PRINTER", ""},
                              {"QUILLON_HEAP", ""}};
        const testsupport::BinaryResult result = testsupport::run_binary(binary);
        EXPECT_EQ(result.exit_status, 0) << result.err << "\nkeys: " << keys;
        screen = testsupport::read_file_text(file("screen.txt"));
    }

    std::string file(const std::string& name) const { return dir.file(name); }
    Bytes bytes_of(const std::string& name) const { return configtest::read_bytes(file(name)); }

    testsupport::TempDir dir;
    std::string screen;
};

// A header that psf2.cfg cannot hold is refused with its own line before the cell
// changes: the font in memory, read before, saves exactly as without the attempt.
TEST_F(ConfigLimits, Psf2RefusesWhatItCannotHoldBeforeTheCellChanges) {
    struct Case {
        const char* what;
        Bytes file;
        const char* message;
    };
    Bytes truncated = psf2_file(8, 8, 20);
    truncated.resize(truncated.size() - 10);
    const Case cases[] = {
        {"1000 x 1000 dots", psf2_file(1000, 1000, 1),
         "Glyphs larger than the program holds (65480 bytes, 43690 rows)."},
        {"43700 rows, whose baseline TO cannot hold", psf2_file(1, 43700, 1),
         "Glyphs larger than the program holds (65480 bytes, 43690 rows)."},
        {"65535 x 65535 with a glyph size of 32", psf2_file(65535, 65535, 0, 32),
         "Not a PC Screen Font version 2 file this program can read."},
        {"a glyph size that width and height deny", psf2_file(8, 8, 4, 9),
         "Not a PC Screen Font version 2 file this program can read."},
        {"ten bytes short of its glyphs", truncated, "The file is shorter than its header says."},
    };
    use_configuration("psf2.cfg");
    ASSERT_TRUE(configtest::write_file(file("good.psf"), psf2_file(10, 12, 3)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(configtest::write_file(file("bad.psf"), c.file));
        std::filesystem::remove(file("out.psf"));
        run(configtest::load_font_keys("psf2.cfg", "good.psf") +
            "<F4>FIbad.psf<Enter>1<Shot><Enter><Esc>" + configtest::save_font_keys("out.psf"));
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_EQ(bytes_of("out.psf"), psf2_saved(10, 12, 3));
    }
}

// The largest glyphs psf2.cfg takes load and save unchanged, and the blank glyphs
// around them are written in blocks with odd remainders exactly.
TEST_F(ConfigLimits, Psf2AtItsLimitsSavesEveryByte) {
    struct Case {
        uint32_t width, height;
    };
    use_configuration("psf2.cfg");
    for (const Case c : {Case{1, 43690}, Case{2040, 255}, Case{24, 21}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_TRUE(configtest::write_file(file("in.psf"), psf2_file(c.width, c.height, 1)));
        run(configtest::load_font_keys("psf2.cfg", "in.psf") +
            configtest::save_font_keys("out.psf"));
        const Bytes saved = bytes_of("out.psf");
        const Bytes expected = psf2_saved(c.width, c.height, 1);
        ASSERT_EQ(saved.size(), expected.size());
        EXPECT_TRUE(saved == expected);
    }
}

// A cell or row count that no character holds, or that a format's fields cannot
// carry, is refused before the first byte: the new file stays empty.
TEST_F(ConfigLimits, SavesRefuseSizesTheFormatCannotHoldAndWriteNothing) {
    struct Case {
        const char* configuration;
        std::pair<std::string, std::string> edit;
        const char* message;
    };
    const Case cases[] = {
        {"psf2.cfg",
         {"\nE;", "\nA:FW=65535;A:FH=65535;E;"},
         "The cell FW x FH does not fit a character (65480 bytes at most)."},
        {"psf2.cfg", {"\nE;", "\nA:FH=0;E;"}, "The cell FW x FH does not fit a character"},
        {"psf1.cfg", {"\nE;", "\nA:FH=300;E;"}, "PSF1 glyphs have 1 to 255 rows: FH does not fit."},
        {"raw.cfg",
         {"A:RH=16,", "A:RH=70000,"},
         "RH must be 1 to 65480 rows, the most a character holds."},
        {"pcl.cfg",
         {"\nE;", "\nA:FW=20000;E;"},
         "Too large for PCL: FW, FH, BL and LO + CW must be below 16384."},
        {"escp24.cfg",
         {"A:LK=32,", "A:DF=2;A:CW=300;A:CH=24;A:LK=0,"},
         "Code 00: LO, CW or FW - LO - CW above 255 cannot be sent."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.configuration) + " with " + c.edit.second);
        use_configuration(c.configuration, c.edit);
        std::filesystem::remove(file("out.fnt"));
        run("<F6>CF" + std::string(c.configuration) + "<Enter>FOout.fnt<Enter>1<Shot><Enter><Esc>");
        EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
        EXPECT_TRUE(std::filesystem::exists(file("out.fnt")));
        EXPECT_EQ(bytes_of("out.fnt").size(), 0u);
    }
}

// After a save with a configuration that only writes, a load through it says so
// and names the configurations that read, for the entire font, the trailer and
// one character.
TEST_F(ConfigLimits, WriteOnlyConfigurationsAnswerEveryLoadWithTheReaders) {
    ASSERT_TRUE(configtest::write_file(file("font.psf"), psf2_file(8, 8, 2)));
    for (const char* name : {"c-array.cfg", "pcl.cfg", "escp24.cfg", "escp9-nlq.cfg",
                             "adafruit-gfx.cfg", "lvgl.cfg", "u8g2.cfg"}) {
        use_configuration(name);
        for (const char* option : {"1", "3", "4"}) {
            SCOPED_TRACE(std::string(name) + ", load option " + option);
            run("<F4>CF" + std::string(name) + "<Enter>FIfont.psf<Enter>" + option +
                "<Shot><Enter><Esc>");
            EXPECT_NE(
                screen.find(
                    "Writes only. To load: bdf.cfg, psf1.cfg, psf2.cfg, raw.cfg, unifont-hex.cfg."),
                std::string::npos)
                << screen;
        }
    }
}

}  // namespace
