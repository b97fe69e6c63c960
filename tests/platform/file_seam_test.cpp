// The DOS file services over the file-system seam: the same DOS codes from the
// in-memory file system as from the host, faults that surface as write errors, and
// special files that are refused at once instead of blocking in open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/dos.h"
#include "platform/memory_file_system.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

using namespace platform;

// The failures of the DOS file services and their codes, under `root` of a file system
// that holds the directory sub, the file sub/file.txt ("abc") and the special file
// sub/pipe. The host and the in-memory file system must give the same codes.
void expect_failure_codes(Dos& dos, const std::string& root) {
    struct Case {
        const char* name;
        std::function<bool(Dos&, const std::string&)> call;
        int code;
    };
    const Case cases[] = {
        {"open missing file",
         [](Dos& d, const std::string& at) {
             DosFile f;
             return open_file(d, f, at + "sub/nope", OpenMode::kRead);
         },
         2},
        {"open in missing dir",
         [](Dos& d, const std::string& at) {
             DosFile f;
             return open_file(d, f, at + "nodir/x", OpenMode::kRead);
         },
         3},
        {"open a directory",
         [](Dos& d, const std::string& at) {
             DosFile f;
             return open_file(d, f, at + "sub", OpenMode::kRead);
         },
         5},
        {"open a special file",
         [](Dos& d, const std::string& at) {
             DosFile f;
             return open_file(d, f, at + "sub/pipe", OpenMode::kRead);
         },
         5},
        {"create over a special file",
         [](Dos& d, const std::string& at) {
             DosFile f;
             return create_file(d, f, at + "sub/pipe");
         },
         5},
        {"create new over a file",
         [](Dos& d, const std::string& at) {
             DosFile f;
             return create_new_file(d, f, at + "sub/file.txt");
         },
         5},
        {"rename onto existing",
         [](Dos& d, const std::string& at) {
             return rename_file(d, at + "sub/file.txt", at + "sub/pipe");
         },
         5},
        {"erase a directory",
         [](Dos& d, const std::string& at) { return erase_file(d, at + "sub"); }, 5},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.call(dos, root)) << c.name;
        EXPECT_EQ(io_result(dos), c.code) << c.name;
    }
}

struct MemoryDos : ::testing::Test {
    MemoryDos() {
        dos.files = files;
        files->put_directory("sub");
        files->put_file("sub/file.txt", "abc");
        files->put_special("sub/pipe");
    }
    Dos dos;
    std::shared_ptr<MemoryFileSystem> files = std::make_shared<MemoryFileSystem>();
};

TEST_F(MemoryDos, FailuresCarryTheDosCodes) {
    expect_failure_codes(dos, "");
    EXPECT_EQ(files->contents("sub/file.txt"), "abc");
}

TEST(HostDos, FailuresCarryTheSameDosCodes) {
    testsupport::TempDir dir;
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0700), 0);
    { std::ofstream(dir.file("sub/file.txt")) << "abc"; }
    ASSERT_EQ(mkfifo(dir.file("sub/pipe").c_str(), 0600), 0);
    Dos dos;
    expect_failure_codes(dos, dir.path() + "/");
    EXPECT_EQ(testsupport::read_file_text(dir.file("sub/file.txt")), "abc");
}

TEST_F(MemoryDos, WriteFaultsAreWriteErrorsAndReplaceFileReplaces) {
    DosFile f;
    ASSERT_TRUE(create_file(dos, f, "out"));
    files->faults.capacity = files->stored_bytes() + 2;
    EXPECT_FALSE(write_file(dos, f, "12345", 5));
    EXPECT_EQ(io_result(dos), 101);
    EXPECT_EQ(files->contents("out"), "12") << "a short write, then the error";
    close_file(dos, f);
    files->faults = {};
    EXPECT_TRUE(replace_file(dos, "out", "sub/file.txt"));
    EXPECT_EQ(files->contents("sub/file.txt"), "12");
    EXPECT_EQ(file_info(dos, "out").kind, FileKind::kMissing);
}

TEST(HostDos, AFifoIsRefusedAtOnce) {
    testsupport::TempDir dir;
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    Dos dos;
    DosFile f;
    EXPECT_FALSE(open_file(dos, f, pipe, OpenMode::kRead));
    EXPECT_EQ(io_result(dos), 5);
    EXPECT_FALSE(create_file(dos, f, pipe));
    EXPECT_EQ(io_result(dos), 5);
    EXPECT_EQ(file_info(dos, pipe).kind, FileKind::kSpecial);
}

}  // namespace
