// The character exports and imports as a person uses them: the built program,
// headless, saves the current character as a matrix and loads the file back into a
// blank character, with nothing added to the file in between.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

using testsupport::read_file_text;

std::string rows_of(const std::string& row, int count, const std::string& between) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i > 0 ? between : "") + row;
    return text;
}

// A full 16 x 16 block is drawn from a file, saved as 1's and 0's (no line end
// after the last row), loaded back into the blank character 41 and saved again:
// the second file is the first, its bottom-right dot included.
TEST(CharacterTransfer, AMatrixExportLoadsBackWhole) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("FULL.TXT"), std::ios::binary)
        << rows_of(std::string(16, '1'), 16, "\r\n") << "\r\n";
    const std::string keys =
        "<F4>FIFULL.TXT<Enter>5<Esc>"            // the block into character 00
        "<F6>FOOUT.TXT<Enter>5<Esc>"             // exported
        "<F4>CC41<Enter>FIOUT.TXT<Enter>5<Esc>"  // into a blank character 41
        "<F6>FOBACK.TXT<Enter>5<Esc>"            // and exported again
        "<F9>y";
    testsupport::BinaryRun run;
    run.args = {"--headless", "--keys-text", keys};
    run.working_directory = dir.path();
    run.environment = {
        {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QUILLON_PRINTER", ""}, {"QUILLON_HEAP", ""}};
    const testsupport::BinaryResult r = testsupport::run_binary(run);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const std::string exported = rows_of(std::string(16, '1'), 16, "\r\n");
    EXPECT_EQ(read_file_text(dir.file("OUT.TXT")), exported);
    EXPECT_EQ(read_file_text(dir.file("BACK.TXT")), exported);
}

}  // namespace
