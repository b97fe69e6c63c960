// A file-size limit (ulimit -f) on a save: the write fails, the program says so and
// goes on to the quit question, instead of being ended by SIGXFSZ (status 153).
#include <gtest/gtest.h>

#include <string>

#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TEST(FileSizeLimit, ASaveBeyondTheLimitIsAReportedWriteError) {
    testsupport::TempDir dir;
    const std::string configuration =
        testsupport::read_file_text(std::string(QUILLON_SOURCE_DIR) + "/configs/psf1.cfg");
    ASSERT_FALSE(configuration.empty());
    ASSERT_TRUE(configtest::write_file(dir.file("psf1.cfg"), configuration));
    // 256 characters of 64 rows: 16388 bytes, beyond the limit below.
    configtest::Bytes font = {0x36, 0x04, 0x00, 64};
    for (int i = 0; i < 256 * 64; ++i) font.push_back(static_cast<uint8_t>(i * 7));
    ASSERT_TRUE(configtest::write_file(dir.file("in.psf"), font));

    // The <Shot> takes the screen in the pause after the failed save.
    const std::string keys = configtest::load_font_keys("psf1.cfg", "in.psf") +
                             "<F6>FOout.psf<Enter>1<Shot><Enter><Esc>" + configtest::kQuit;
    // ulimit -f counts blocks of 512 or 1024 bytes, as the shell has it: at most
    // 8 KiB, room for the screen file but not the font.
    const configtest::CommandResult r = configtest::run_command(
        "cd " + quoted(dir.path()) + " && ulimit -f 8 && DISPLAY= WAYLAND_DISPLAY= QUILLON_HEAP= " +
        "QUILLON_PRINTER= " + quoted(QUILLON_BINARY) + " --headless --keys-text " + quoted(keys) +
        " --screen screen.txt; echo \"exit status $?\"");
    EXPECT_NE(r.output.find("exit status 0"), std::string::npos) << r.output;
    EXPECT_LE(configtest::read_bytes(dir.file("out.psf")).size(), 8192u);
    const std::string screen = testsupport::read_file_text(dir.file("screen.txt"));
    const bool reported = screen.find("Completed with error ioresult: 101") != std::string::npos ||
                          screen.find("Error!") != std::string::npos;
    EXPECT_TRUE(reported) << screen;
}

}  // namespace
