#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "printer_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void send(Printer& p, const std::string& bytes) {
        for (char c : bytes) printer_output(p, static_cast<uint8_t>(c));
    }
    fs::path dir_;
};

TEST_F(PrinterTest, AFileDestinationIsAppendedToPerOperation) {
    Printer p;
    p.destination = (dir_ / "lpt1.prn").string();
    send(p, "ab");
    EXPECT_FALSE(fs::exists(dir_ / "lpt1.prn")) << "nothing is delivered before the operation ends";
    ASSERT_TRUE(printer_end_operation(p));
    EXPECT_TRUE(p.pending.empty());
    send(p, std::string("\x1b"
                        "E\0\xff",
                        4));
    ASSERT_TRUE(printer_end_operation(p));
    EXPECT_EQ(contents(dir_ / "lpt1.prn"), std::string("ab\x1b"
                                                       "E\0\xff",
                                                       6));
    EXPECT_TRUE(printer_end_operation(p)) << "an empty operation delivers nothing";
}

TEST_F(PrinterTest, ARelativePathIsTakenFromTheBaseDirectory) {
    Printer p;
    p.base_directory = dir_.string();
    send(p, "x");
    ASSERT_TRUE(printer_end_operation(p));
    EXPECT_EQ(contents(dir_ / "lpt1.prn"), "x");
}

TEST_F(PrinterTest, ACommandGetsEachOperationOnItsStandardInput) {
    Printer p;
    const fs::path log = dir_ / "log";
    // Each run of the command appends one bracketed operation.
    p.destination = "|{ printf '['; cat; printf ']'; } >> '" + log.string() + "'";
    send(p, "first");
    ASSERT_TRUE(printer_end_operation(p));
    send(p, std::string("se\0cond", 7));
    ASSERT_TRUE(printer_end_operation(p));
    EXPECT_EQ(contents(log), std::string("[first][se\0cond]", 16));
}

TEST_F(PrinterTest, FailuresAreReportedAndThePendingBytesDropped) {
    const std::string big(1 << 20, 'x');  // more than a pipe holds
    struct Case {
        const char* what;
        std::string destination;
        std::string bytes;
    };
    const Case cases[] = {
        {"unwritable path", (dir_ / "no" / "such" / "dir").string(), "x"},
        {"empty destination", "", "x"},
        {"empty command", "|", "x"},
        {"command fails", "|cat >/dev/null; exit 3", "x"},
        {"command missing", "|/nonexistent/printer-command", "x"},
        {"command stops reading", "|exit 0", big},
    };
    for (const Case& k : cases) {
        Printer p;
        p.destination = k.destination;
        send(p, k.bytes);
        EXPECT_FALSE(printer_end_operation(p)) << k.what;
        EXPECT_TRUE(p.pending.empty()) << k.what;
    }
}

}  // namespace
}  // namespace platform
