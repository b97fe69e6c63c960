// The built program run as a person's shell would run it, with the headless front end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frontends/common/screen_picture.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

using testsupport::BinaryResult;
using testsupport::BinaryRun;
using testsupport::read_file_text;
using testsupport::run_binary;

// getline drops the line end and makes no extra line after a final one, so "a\nb" and "a\nb\n"
// both give two lines. Whether a text ends with a newline has to be checked separately.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// UTF-8 continuation bytes have the form 10xxxxxx and are skipped; every other byte starts a
// character. E2 95 94 therefore counts as one: only E2 masked with C0 differs from 80.
size_t characters(const std::string& utf8) {
    size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

// A failed ASSERT leaves only this helper, so the calling test goes on with its own checks. Width
// is counted in characters, since a row with frame characters has more than 80 bytes.
void expect_screen_shape(const std::string& screen) {
    const auto rows = lines_of(screen);
    ASSERT_EQ(rows.size(), 25u) << screen;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(characters(rows[i]), 80u) << "row " << i + 1 << ": " << rows[i];
    }
    EXPECT_FALSE(screen.empty());
    // back() needs a text that is not empty, which the 25 rows asserted above guarantee. This is
    // the check that the last row has its line end, which lines_of cannot show.
    EXPECT_EQ(screen.back(), '\n');
}

// The tests tell outcomes apart by exit status: 0 for a normal quit, 1 for an output that could
// not be produced, 2 for a refused option, key script or setting, 3 for keys that ran out, 4 for
// the time limit.
class Binary : public testing::Test {
protected:
    BinaryResult quillon(std::vector<std::string> args,
                         std::vector<std::pair<std::string, std::string>> environment = {}) {
        BinaryRun run;
        run.args = std::move(args);
        run.working_directory = dir.path();
        // Neither a display nor a printer setting of the person running the tests.
        run.environment = {{"DISPLAY", ""},
                           {"WAYLAND_DISPLAY", ""},
                           {"QUILLON_PRINTER", ""},
                           {"QUILLON_HEAP", ""}};
        // A test's own settings go after the defaults, so QUILLON_HEAP can be in the list twice,
        // the empty one first. The heap tests count on the later entry taking effect.
        for (auto& setting : environment) run.environment.push_back(std::move(setting));
        return run_binary(run);
    }
    std::string screen_file() const { return dir.file("out.txt"); }

    // googletest builds a new fixture object for each test, so an output file found here comes
    // from the same test and not from an earlier one.
    testsupport::TempDir dir;
};

TEST_F(Binary, StartAndQuitWritesTheScreen) {
    const BinaryResult r =
        quillon({"--headless", "--keys-text", "<F9>y", "--screen", screen_file()});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    expect_screen_shape(read_file_text(screen_file()));
}

TEST_F(Binary, ScriptRunningOutEndsWithStatus3AndStillWritesTheScreen) {
    // F9 asks whether to quit and n declines, which leaves the program at its menu with no key
    // left to read.
    const BinaryResult r =
        quillon({"--headless", "--keys-text", "x<F9>n", "--screen", screen_file()});
    EXPECT_EQ(r.exit_status, 3) << r.err;
    const std::string screen = read_file_text(screen_file());
    expect_screen_shape(screen);
    EXPECT_NE(screen.find("F9-Quit"), std::string::npos) << "answered no: the menu again\n"
                                                         << screen;
    EXPECT_NE(screen.find("\xE2\x95\x94"), std::string::npos) << "the frame's corner as Unicode";
}

TEST_F(Binary, ShotTakesTheScreenAtThatMoment) {
    const BinaryResult r =
        quillon({"--headless", "--keys-text", "<Shot><F9>y", "--screen", screen_file()});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    const std::string screen = read_file_text(screen_file());
    expect_screen_shape(screen);
    EXPECT_NE(screen.find("F9-Quit"), std::string::npos)
        << "the main menu as the shot saw it, not the cleared screen of the end\n"
        << screen;
}

TEST_F(Binary, ShotPicturesTheScreenAtTheShotOrAtTheEnd) {
    const BinaryResult at_end =
        quillon({"--headless", "--keys-text", "<F9>y", "--shot", dir.file("end.png")});
    // Only status 1 together with a message about a font skips the test; any other failure falls
    // through to the assertion below and fails it.
    if (at_end.exit_status == 1 && at_end.err.find("font") != std::string::npos) {
        GTEST_SKIP() << "no console font installed: " << at_end.err;
    }
    ASSERT_EQ(at_end.exit_status, 0) << at_end.err;
    const BinaryResult at_shot =
        quillon({"--headless", "--keys-text", "<Shot><F9>y", "--shot", dir.file("menu.png")});
    ASSERT_EQ(at_shot.exit_status, 0) << at_shot.err;
    std::string error;
    const auto end_picture = frontends::read_png(dir.file("end.png"), error);
    ASSERT_TRUE(end_picture) << error;
    const auto menu_picture = frontends::read_png(dir.file("menu.png"), error);
    ASSERT_TRUE(menu_picture) << error;
    // 80 columns of 8 dots make 640, and 25 rows of 16 dots make 400.
    EXPECT_EQ(menu_picture->width, 640);
    EXPECT_EQ(menu_picture->height, 400);
    EXPECT_NE(*menu_picture, *end_picture) << "the menu, not the cleared screen of the end";
}

TEST_F(Binary, RefusalsEndWithStatus2BeforeTheProgramStarts) {
    // Columns count from 1: <F9> fills columns 1 to 4, so the unknown name starts at column 5.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--headless", "--keys-text", "<F9><Quit>y", "--screen", screen_file()},
         "unknown key name <Quit> at line 1, column 5"},
        {{"--headless", "--keys", dir.file("no-such-keys.txt")}, "cannot read the key file"},
        {{"--headless", "--keys", dir.path()}, "is a directory"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--adaptor", "XGA", "--headless"}, "unknown adaptor"},
        {{"--frontend", "terminal"}, "needs a terminal"},
        {{}, "to run on (use --headless with --keys)"},  // no display, no terminal
    };
    for (const auto& [args, message] : cases) {
        const BinaryResult r = quillon(args);
        EXPECT_EQ(r.exit_status, 2) << testing::PrintToString(args) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
        // Exactly one line is required, so a usage text printed after the message would fail here.
        EXPECT_EQ(lines_of(r.err).size(), 1u) << "one line: " << r.err;
        EXPECT_EQ(r.out, "");
    }
    // All cases ran in the same directory, so one look after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(screen_file())) << "the program never ran";
    EXPECT_FALSE(std::filesystem::exists(dir.file("lpt1.prn")));
}

// A key file longer than 16 MiB is refused before it is read: a regular file by
// its size (a sparse terabyte would take hours to read), a device or pipe after the
// limit and one byte more (/dev/zero never ends).
TEST_F(Binary, OverlongKeyFilesAreRefusedBeforeTheyAreRead) {
    const std::string sparse = dir.file("huge-keys.txt");
    {
        // The inner block closes the stream, so the five bytes are on disk before the file is
        // resized.
        std::ofstream keys(sparse, std::ios::binary);
        keys << "<F9>y";
    }
    std::error_code error;
    // 1 << 40 bytes is one tebibyte. The overload with an error code does not throw, so a file
    // system that refuses the size leads to the skip below.
    std::filesystem::resize_file(sparse, uint64_t{1} << 40, error);
    if (error) GTEST_SKIP() << "no sparse file here: " << error.message();
    for (const std::string& path : {sparse, std::string("/dev/zero")}) {
        const BinaryResult r = quillon({"--headless", "--keys", path});
        EXPECT_EQ(r.exit_status, 2) << path << r.err;
        EXPECT_NE(r.err.find("is larger than 16 MiB"), std::string::npos) << r.err;
    }
    // Just at the limit a script is still taken: 16 MiB of "x", then the quit.
    const std::string at_limit = dir.file("limit-keys.txt");
    {
        std::ofstream keys(at_limit, std::ios::binary);
        // "<F9>y" is five bytes, so the file is exactly 16,777,216 bytes long; one more would pass
        // the limit.
        keys << std::string(16 * 1024 * 1024 - 5, 'x') << "<F9>y";
    }
    const BinaryResult r = quillon({"--headless", "--keys", at_limit, "--timeout", "0.001"});
    EXPECT_EQ(r.exit_status, 4) << "read, parsed and typed until the time ran out: " << r.err;
}

TEST_F(Binary, BadHeapBudgetIsRefused) {
    const BinaryResult r =
        quillon({"--headless", "--keys-text", "<F9>y"}, {{"QUILLON_HEAP", "lots"}});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_NE(r.err.find("QUILLON_HEAP"), std::string::npos) << r.err;
}

// A small heap budget reaches the out-of-memory paths of a real run: the format
// check refuses a character wider than memory allows, the parameter screen says so,
// and the character is left as it was.
TEST_F(Binary, SmallHeapRefusesAFormatThatDoesNotFit) {
    // The script has no key for the pause and none to quit, so the screen written at the end still
    // shows the messages.
    const BinaryResult r =
        quillon({"--headless", "--keys-text", "<F5>CW30000<Enter>", "--screen", screen_file()},
                {{"QUILLON_HEAP", "40K"}});
    EXPECT_EQ(r.exit_status, 3) << r.err;  // waits in the Hit Return pause
    const std::string screen = read_file_text(screen_file());
    EXPECT_NE(screen.find("Not enough memory."), std::string::npos) << screen;
    EXPECT_NE(screen.find("Values too high or storage too low to change format."),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find(" CW.Width: 16"), std::string::npos) << screen;
}

TEST_F(Binary, KeyFileLineEndsAreIgnored) {
    {
        std::ofstream keys(dir.file("keys.txt"), std::ios::binary);
        // The first line end stands between F9 and its answer; typed as a key, it would reach the
        // quit question before the y. Binary mode keeps the bytes as written on every platform.
        keys << "<F9>\r\ny\n";
    }
    const BinaryResult r = quillon({"--headless", "--keys", dir.file("keys.txt")});
    EXPECT_EQ(r.exit_status, 0) << r.err;
}

TEST_F(Binary, TimeoutEndsWithStatus4AndWritesTheScreen) {
    // Lower-case letters do nothing at the main menu: a long script of them keeps the
    // program busy well past a millisecond.
    {
        std::ofstream keys(dir.file("keys.txt"), std::ios::binary);
        // There is no quit key, so a run that got through all the letters in time would end with
        // status 3 instead of 4.
        keys << std::string(200000, 'x');
    }
    const BinaryResult r = quillon({"--headless", "--keys", dir.file("keys.txt"), "--timeout",
                                    "0.001", "--screen", screen_file()});
    EXPECT_EQ(r.exit_status, 4) << r.err;
    expect_screen_shape(read_file_text(screen_file()));
}

TEST_F(Binary, UnwritableScreenFileIsReported) {
    // Nothing creates the directory "missing", so the file cannot be opened although the keys quit
    // normally.
    const BinaryResult r =
        quillon({"--headless", "--keys-text", "<F9>y", "--screen", dir.file("missing/out.txt")});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_NE(r.err.find("missing/out.txt"), std::string::npos) << r.err;
}

TEST_F(Binary, HelpAndVersion) {
    const BinaryResult help = quillon({"--help"});
    EXPECT_EQ(help.exit_status, 0);
    // rfind with position 0 can match only at the start, so this tests that the help begins with
    // the usage line.
    EXPECT_EQ(help.out.rfind("Usage: quillon", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--keys-text"), std::string::npos);
    const BinaryResult version = quillon({"--version"});
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out, "quillon 4.2\n");
}

}  // namespace
