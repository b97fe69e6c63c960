// The terminal's notices fit the terminal they are shown in.
#include "frontends/terminal/terminal_notice.h"

#include <gtest/gtest.h>

namespace {

using frontends::terminal::notice_lines;
using Lines = std::vector<std::string>;

TEST(TerminalNotice, BrokenAtBlanksToFitTheSize) {
    const std::string notice = "Quillon needs a terminal of at least 80 x 25; this one is 60 x 20.";
    struct Case {
        int columns, rows;
        Lines want;
    };
    const Case cases[] = {
        {79, 24, {notice.substr(0, 66)}},
        {60, 20, {"Quillon needs a terminal of at least 80 x 25; this one is 60", "x 20."}},
        {20, 3, {"Quillon needs a", "terminal of at least", "80 x 25; this one is"}},
        {5, 2, {"Quill", "on"}},
        {0, 5, {}},
        {10, 0, {}},
    };
    for (const Case& c : cases) {
        const Lines lines = notice_lines(notice, c.columns, c.rows);
        EXPECT_EQ(lines, c.want) << c.columns << " x " << c.rows;
        for (const std::string& line : lines)
            EXPECT_LE(line.size(), static_cast<size_t>(c.columns));
    }
}

}  // namespace
