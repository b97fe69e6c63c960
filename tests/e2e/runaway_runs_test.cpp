// Writing runs that would never end: a configuration that writes for ever fills a
// small disk and then stops with the channel's error, or passes the write limit
// (QUILLON_WRITE_LIMIT) and stops with a message; FO stays as it was either way.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

const char* const kEndlessWriting =
    "N,\"Endless\";E;\r\n"
    "KO;L1;Y:\"0123456789abcdef0123456789abcdef\";J1,0,EQ,0;ET;\r\n";

void write_text(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// Converts a one-dot matrix file with the endless configuration in `directory`.
testsupport::BinaryResult convert_endlessly(const std::string& directory,
                                            const std::string& write_limit) {
    write_text(directory + "/LOOP.CFG", kEndlessWriting);
    write_text(directory + "/DOTS.TXT", "1\r\n");
    write_text(directory + "/OUT.DAT", "old font");
    testsupport::BinaryRun run;
    run.args = {"convert", "--load", "5", "DOTS.TXT", "--to", "LOOP.CFG", "OUT.DAT"};
    run.working_directory = directory;
    run.environment = {{"QUILLON_WRITE_LIMIT", write_limit}, {"QUILLON_HEAP", ""}};
    run.time_limit_seconds = 60;
    return testsupport::run_binary(run);
}

std::vector<std::string> names_in(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(RunawayRuns, AFullDiskEndsTheRunWithTheWriteError) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    testsupport::TempDir dir;
    const std::string disk = dir.file("disk");
    fs::create_directory(disk);
    if (mount("quillon-test", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    struct Unmount {
        std::string at;
        ~Unmount() { umount(at.c_str()); }
    } unmount{disk};
    const testsupport::BinaryResult r = convert_endlessly(disk, "");
    EXPECT_EQ(r.exit_status, 1) << r.err;
    EXPECT_NE(r.err.find("Completed with error ioresult: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(No space left on device)"), std::string::npos)
        << "the system's words for the failure: " << r.err;
    EXPECT_EQ(testsupport::read_file_text(disk + "/OUT.DAT"), "old font");
    EXPECT_EQ(names_in(disk), (std::vector<std::string>{"DOTS.TXT", "LOOP.CFG", "OUT.DAT"}));
}

TEST(RunawayRuns, TheWriteLimitStopsTheRunWithAMessage) {
    testsupport::TempDir dir;
    const testsupport::BinaryResult r = convert_endlessly(dir.path(), "64K");
    EXPECT_EQ(r.exit_status, 1) << r.err;
    EXPECT_NE(r.err.find("The run was stopped: it wrote more than 65536 bytes."), std::string::npos)
        << r.err;
    EXPECT_EQ(testsupport::read_file_text(dir.file("OUT.DAT")), "old font");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"DOTS.TXT", "LOOP.CFG", "OUT.DAT"}));

    const testsupport::BinaryResult refused = convert_endlessly(dir.path(), "lots");
    EXPECT_EQ(refused.exit_status, 2);
    EXPECT_NE(refused.err.find("QUILLON_WRITE_LIMIT must be a number of bytes"), std::string::npos)
        << refused.err;
}

}  // namespace
