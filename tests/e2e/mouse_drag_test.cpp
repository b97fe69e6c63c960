// The mouse on the design screen, through the built binary with the headless front
// end: a drag writes every dot it passes, and a new MS is used by the next move.
// The character is checked through its 1/0 export (save option 5).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

// The keys that leave the design screen and export the current character, the blank
// 16 x 16 start-up character, to dots.txt.
constexpr const char* kExportKeys = "<Esc><Esc><F6>FOdots.txt<Enter>5<F9>y";

// The rows of the exported character.
std::vector<std::string> exported_rows(const testsupport::TempDir& dir) {
    std::istringstream in(testsupport::read_file_text(dir.file("dots.txt")));
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(line);
    }
    return rows;
}

// Runs the program on these design screen keys (after F3) and answers the exported
// rows; the cursor starts at the home position, column 0 of the baseline row 15.
std::vector<std::string> design_then_export(const std::string& before_f3,
                                            const std::string& design_keys) {
    testsupport::TempDir dir;
    testsupport::BinaryRun run;
    run.args = {"--headless", "--keys-text", before_f3 + "<F3>" + design_keys + kExportKeys};
    run.working_directory = dir.path();
    run.environment = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QUILLON_HEAP", ""}};
    const testsupport::BinaryResult result = testsupport::run_binary(run);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    return exported_rows(dir);
}

TEST(MouseDragBinary, FiveMovesWithTheLeftButtonSetFiveDotsInARow) {
    std::string drag;
    for (int i = 0; i < 5; ++i) drag += "<Mouse 40 0 1>";
    const std::vector<std::string> rows = design_then_export("", drag);
    ASSERT_EQ(rows.size(), 16u);
    for (size_t y = 0; y < 15; ++y) EXPECT_EQ(rows[y], "0000000000000000") << "row " << y;
    EXPECT_EQ(rows[15], "0111110000000000");
}

TEST(MouseDragBinary, ANewNormalSpeedMovesTheCursorAtOnce) {
    // MS 10 set on the parameter screen: 11 mickeys move one column, and "+" writes
    // there (with MS 36 still in force it would write at column 0).
    const std::vector<std::string> rows = design_then_export("<F7>MS10<Enter>", "<Mouse 11 0 0>+");
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(rows[15], "0100000000000000");
}

}  // namespace
