// The DOS file services over the file-system seam: the same DOS codes from the
// in-memory file system as from the host, faults that surface as write errors, and
// special files that are refused at once instead of blocking in open.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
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
        {"erase in missing dir",
         [](Dos& d, const std::string& at) { return erase_file(d, at + "nodir/x"); }, 3},
        {"rename missing file",
         [](Dos& d, const std::string& at) {
             return rename_file(d, at + "sub/nope", at + "sub/new");
         },
         2},
        {"rename into missing dir",
         [](Dos& d, const std::string& at) {
             return rename_file(d, at + "sub/file.txt", at + "nodir/new");
         },
         3},
        {"make existing directory",
         [](Dos& d, const std::string& at) { return make_directory(d, at + "sub"); }, 5},
        {"make directory in missing dir",
         [](Dos& d, const std::string& at) { return make_directory(d, at + "nodir/new"); }, 3},
        {"chdir missing",
         [](Dos& d, const std::string& at) { return change_directory(d, at + "nodir"); }, 3},
        {"chdir to a file",
         [](Dos& d, const std::string& at) { return change_directory(d, at + "sub/file.txt"); }, 3},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.call(dos, root)) << c.name;
        EXPECT_EQ(io_result(dos), c.code) << c.name;
    }
}

// The listing of the same fixture: names, attributes and sizes in DOS order, and the
// search errors, from either file system.
void expect_listing(Dos& dos, const std::string& root) {
    struct Case {
        const char* pattern;
        uint8_t mask;
        const char* listing;  // name:attributes(:size of a file), or the find error
    };
    const Case cases[] = {
        {"sub/*.*", attr::kAnyFile, ".:10 ..:10 file.txt:20:3 pipe:04:0"},
        {"sub/*.*", 0, "file.txt:20:3"},
        {"sub/F*.TXT", 0, "file.txt:20:3"},
        {"sub/*.", attr::kAnyFile, ".:10 ..:10 pipe:04:0"},
        {"sub/?IPE", attr::kSystem, "pipe:04:0"},
        {"sub/none*", attr::kAnyFile, "error 18"},
        {"nodir/*.*", attr::kAnyFile, "error 3"},
        {"sub/file.txt/*", attr::kAnyFile, "error 3"},
    };
    for (const Case& c : cases) {
        FindState state;
        DirEntry entry;
        std::string listing;
        for (bool found = find_first(dos, state, root + c.pattern, c.mask, entry); found;
             found = find_next(dos, state, entry)) {
            char attributes[4];
            std::snprintf(attributes, sizeof attributes, "%02X", entry.attributes);
            listing += (listing.empty() ? "" : " ") + entry.name + ":" + attributes;
            if ((entry.attributes & attr::kDirectory) == 0)
                listing += ":" + std::to_string(entry.size);
        }
        if (listing.empty() || dos.find_error != doserr::kNoMoreFiles)
            listing += "error " + std::to_string(dos.find_error);
        EXPECT_EQ(listing, c.listing) << c.pattern;
        EXPECT_EQ(io_result(dos), 0) << c.pattern << ": a search sets no file error";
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

TEST_F(MemoryDos, ListsAsTheHostDoes) { expect_listing(dos, ""); }

TEST(HostDos, FailuresAndListingsAreTheSame) {
    testsupport::TempDir dir;
    ASSERT_EQ(mkdir(dir.file("sub").c_str(), 0700), 0);
    { std::ofstream(dir.file("sub/file.txt")) << "abc"; }
    ASSERT_EQ(mkfifo(dir.file("sub/pipe").c_str(), 0600), 0);
    Dos dos;
    expect_failure_codes(dos, dir.path() + "/");
    EXPECT_EQ(testsupport::read_file_text(dir.file("sub/file.txt")), "abc");
    expect_listing(dos, dir.path() + "/");
}

// Each in-memory file system has its own current directory; the process's stays.
TEST_F(MemoryDos, CurrentDirectoryIsTheFileSystemsOwn) {
    const std::string process_directory = std::filesystem::current_path();
    Dos other;
    other.files = std::make_shared<MemoryFileSystem>();
    EXPECT_EQ(current_directory(dos), "/");
    ASSERT_TRUE(change_directory(dos, "sub"));
    EXPECT_EQ(current_directory(dos), "/sub");
    EXPECT_EQ(current_directory(other), "/");
    EXPECT_EQ(std::filesystem::current_path(), process_directory);

    // Relative names start here, "/" from the root.
    DosFile f;
    EXPECT_TRUE(open_file(dos, f, "file.txt", OpenMode::kRead));
    EXPECT_TRUE(open_file(dos, f, "/sub/file.txt", OpenMode::kRead));
    EXPECT_TRUE(make_directory(dos, "inner"));
    EXPECT_EQ(file_info(dos, "/sub/inner").kind, FileKind::kDirectory);
    EXPECT_TRUE(file_exists(dos, "file.txt"));
    EXPECT_EQ(search_file_name(dos, "file.txt", "/nowhere:/sub"), "file.txt");
    EXPECT_EQ(search_file_name(dos, "nope", ""), "");

    EXPECT_FALSE(change_directory(dos, "missing"));
    EXPECT_EQ(io_result(dos), 3);
    EXPECT_EQ(current_directory(dos), "/sub") << "a failed change stays";
    ASSERT_TRUE(change_directory(dos, "inner/../.."));
    EXPECT_EQ(current_directory(dos), "/");
}

// Links and read-only files, which the host fixture cannot hold alike (root may
// write any file), and the start directory taken from the file system.
TEST_F(MemoryDos, ListingShowsLinksAndReadOnlyFiles) {
    files->put_file("sub/ro.txt", "12345", 0444);
    files->put_link("sub/alias", "file.txt");
    files->put_link("sub/gone", "nothing");
    FindState state;
    DirEntry entry;
    std::string listing;
    for (bool found = find_first(dos, state, "sub/*", attr::kAnyFile, entry); found;
         found = find_next(dos, state, entry))
        listing += entry.name + ":" + std::to_string(entry.attributes) + ":" +
                   std::to_string(entry.size) + " ";
    // alias: the file it names (archive); gone: the link itself (system), and not
    // writable, as access() answers for a dangling link; ro.txt: archive, read-only.
    EXPECT_EQ(listing, ".:16:0 ..:16:0 alias:32:3 file.txt:32:3 gone:5:0 pipe:4:0 ro.txt:33:5 ");
    ASSERT_TRUE(change_directory(dos, "sub"));
    init_dos(dos);
    EXPECT_EQ(dos.start_directory, "/sub");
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
