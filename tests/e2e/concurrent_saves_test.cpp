// Saves to one name at the same time: every one of them succeeds, in some order, and
// FO ends as one whole file, its backup another, with no temporary file left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"
#include "support/tmux_session.h"

namespace {

TEST(ConcurrentSaves, EverySaveToOneNameSucceedsAndLeavesAWholeFile) {
    testsupport::TempDir dir;
    const std::string cfg = std::string(QUILLON_SOURCE_DIR) + "/configs/psf1.cfg";
    // Inputs of different dots, so that FO shows which save came last.
    constexpr int kSaves = 12;
    std::vector<configtest::Bytes> fonts;
    for (int i = 0; i < kSaves; ++i) {
        configtest::Bytes font = {0x36, 0x04, 0x00, 16};
        for (int b = 0; b < 256 * 16; ++b) font.push_back(static_cast<uint8_t>(b * (i + 3)));
        ASSERT_TRUE(configtest::write_file(dir.file("in" + std::to_string(i) + ".psf"), font));
        fonts.push_back(font);
    }
    ASSERT_TRUE(configtest::write_file(dir.file("out.psf"), fonts[0]));
    std::string command = "cd " + testsupport::shell_quoted(dir.path()) + " && { ";
    for (int i = 0; i < kSaves; ++i)
        command += "(DISPLAY= QUILLON_HEAP= " + testsupport::shell_quoted(QUILLON_BINARY) +
                   " convert --backup --from " + testsupport::shell_quoted(cfg) + " in" +
                   std::to_string(i) + ".psf --to " + testsupport::shell_quoted(cfg) +
                   " out.psf; echo \"save $?\") & ";
    command += "wait; } 2>&1";
    const configtest::CommandResult r = configtest::run_command(command);
    size_t succeeded = 0;
    for (size_t at = r.output.find("save 0"); at != std::string::npos;
         at = r.output.find("save 0", at + 1))
        ++succeeded;
    EXPECT_EQ(succeeded, static_cast<size_t>(kSaves)) << r.output;
    const configtest::Bytes out = configtest::read_bytes(dir.file("out.psf"));
    const configtest::Bytes backup = configtest::read_bytes(dir.file("out.psf.bak"));
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), out), fonts.end()) << "FO is one whole save";
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), backup), fonts.end());
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

}  // namespace
