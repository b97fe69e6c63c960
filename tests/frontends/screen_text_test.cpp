/*
 * Checks the conversion of the text screen to UTF-8, by single row, as a whole and as a file. One
 * small console with known cells at the corners serves all the tests, and the file must hold
 * exactly what screen_text returns.
 */
#include "frontends/common/screen_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/harness.h"

namespace frontends {
namespace {

// A console with a frame corner and text at known places.
platform::Console framed_console() {
    platform::Console console;
    // The cell array is indexed by row, then column, from 0, whereas screen_row_text counts rows
    // from 1.
    console.cells[0][0].ch = 0xC9;  // top-left double corner
    console.cells[0][1].ch = 0xCD;
    console.cells[0][79].ch = 0xBB;  // last column
    console.cells[1][0].ch = 'A';
    console.cells[1][1].ch = 0;       // an empty cell
    console.cells[24][79].ch = 0xDB;  // the last cell of the screen
    return console;
}

size_t characters(const std::string& utf8) {
    size_t count = 0;
    // Skips UTF-8 continuation bytes, whose top bits are 10, so E2 95 94 counts as one character.
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

TEST(ScreenText, RowsAreEightyCharactersWithTrailingBlanksKept) {
    const platform::Console console = framed_console();
    const std::string first = screen_row_text(console, 1);
    EXPECT_EQ(characters(first), 80u);
    EXPECT_EQ(first.substr(0, 6), "\xE2\x95\x94\xE2\x95\x90");
    // The last column holds BBh, which takes three bytes in UTF-8.
    EXPECT_EQ(first.substr(first.size() - 3), "\xE2\x95\x97");
    EXPECT_EQ(screen_row_text(console, 2), "A" + std::string(79, ' '))
        << "an empty cell shows as a blank and trailing blanks stay";
    // Rows outside 1 to 25 give an empty string, not a blank line.
    EXPECT_EQ(screen_row_text(console, 0), "");
    EXPECT_EQ(screen_row_text(console, 26), "");
}

TEST(ScreenText, WholeScreenIsTwentyFiveLinesEndedByLineFeeds) {
    const platform::Console console = framed_console();
    const std::string text = screen_text(console);
    std::istringstream in(text);
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        ++rows;
        EXPECT_EQ(characters(line), 80u) << "row " << rows;
    }
    EXPECT_EQ(rows, 25);
    EXPECT_EQ(text.back(), '\n');
    // The full block in the last cell, then the line feed that ends the last row too.
    EXPECT_EQ(text.substr(text.size() - 4), "\xE2\x96\x88\n");
}

TEST(ScreenText, WritesFileAndReportsFailure) {
    testsupport::TempDir dir;
    const platform::Console console = framed_console();
    std::string error;
    ASSERT_TRUE(write_screen_text(console, dir.file("out.txt"), error)) << error;
    std::ifstream in(dir.file("out.txt"), std::ios::binary);
    std::ostringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), screen_text(console));

    EXPECT_FALSE(write_screen_text(console, dir.file("missing/out.txt"), error));
    // The message must name the file that could not be written.
    EXPECT_NE(error.find("missing/out.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace frontends
