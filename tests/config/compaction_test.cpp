/*
 * Checks how configuration text is compacted in place, each case passing whole file bytes through
 * one helper and comparing the text that comes back. Outside quotes, letters turn to upper case
 * and blanks vanish. Comments in braces and line ends go even between quotes, and a "." closes
 * every result.
 */
#include "config/compaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The last byte is dropped unread and the closing "." takes its room: "A:X=1" becomes "A:X=.",
// five bytes again. So the text cannot outgrow a file of one byte or more, and only an empty file
// needs a byte it does not have, hence the limit of max(size, 1).
std::string compact(const std::string& file) {
    std::vector<uint8_t> bytes(file.begin(), file.end());
    if (bytes.empty()) bytes.resize(1);  // room for the "." of an empty file
    uint32_t length = config::compact_in_place(bytes.data(), static_cast<uint32_t>(file.size()));
    EXPECT_LE(length, std::max<size_t>(file.size(), 1));
    return std::string(bytes.begin(), bytes.begin() + length);
}

struct Case {
    const char* what;
    std::string file;
    std::string compact;
};

class Compaction : public testing::TestWithParam<Case> {};

TEST_P(Compaction, GivesTheCompactText) {
    EXPECT_EQ(compact(GetParam().file), GetParam().compact) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Compaction,
    testing::Values(
        Case{"upper case, no blanks", "a:  x = 1\r\n", "A:X=1."},
        Case{"a literal keeps its blanks and case", "t:s1=\"Ab  c\";e\r\n", "T:S1=\"Ab  c\";E."},
        Case{"case comes back after the closing quote", "\"ab\"cd\n", "\"ab\"CD."},
        Case{"a comment goes with its braces", "a{ comment }b\n", "AB."},
        Case{"a brace begins a comment between quotes", "#:x,\"ab{c}d\"\n", "#:X,\"abd\"."},
        Case{"a quote inside a comment flips nothing", "{\"}a b\n", "AB."},
        Case{"a comment ends at the first closing brace", "{a{b}c}d\n", "CD."},
        Case{"a stray closing brace is dropped", "a}b\n", "AB."},
        Case{"a line end inside quotes joins the lines", "\"a\r\nb\"\n", "\"ab\"."},
        Case{"end-of-file marks go", "a\x1a;\x1a", "A;."}, Case{"tabs stay", "a\tb\n", "A\tB."},
        Case{"the last byte is never examined", "A:X=1", "A:X=."},
        Case{"a file ending with a line end loses nothing", "A:X=1\n", "A:X=1."},
        Case{"no bytes", "", "."}, Case{"one byte", "x", "."},
        Case{"only a comment", "{all of it}\r\n", "."},
        Case{"an unclosed comment runs to the end", "a{b;c;d\n", "A."},
        Case{"bytes above 127 pass", "\x80\xff\n", "\x80\xff."}));

}  // namespace
