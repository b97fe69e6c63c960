/*
 * Exercises the DOS-style file, directory and search services on real files in a temporary
 * directory. The fixture makes that directory current, so relative names in the tests resolve
 * inside it. File and directory calls that fail leave a code in the Dos object, which io_result
 * returns and clears, while searches report through find_error instead. A search is started by
 * find_first and continued by find_next with the same FindState. Wildcard matching and the
 * environment copy are tested without the fixture.
 */
#include "platform/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh directory of its own, and returns to where it was.
class DosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything can fail, because GoogleTest runs TearDown even after a fatal
        // failure in SetUp.
        previous_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "dos_test_XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the real
        // path can be read from pattern only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::current_path(root_);
    }
    void TearDown() override {
        // Leaves the directory before deleting it, so that the process isn't left with a current
        // directory that no longer exists.
        fs::current_path(previous_);
        // With an error_code, remove_all reports a failure there instead of throwing out of the
        // clean-up.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    static void make_file(const fs::path& path, const std::string& content = "") {
        // The temporary stream is closed at the end of the statement, so the content is written
        // out before the next call looks at the file.
        std::ofstream(path, std::ios::binary) << content;
    }
    // Returns names in the order the search gives them, so the comparisons check sorting as well.
    // It runs until a call fails, so find_error afterwards tells why the search ended.
    std::vector<std::string> listing(const std::string& pattern, uint8_t mask) {
        std::vector<std::string> names;
        FindState state;
        DirEntry entry;
        // find_first already fills in the first entry, so the name is stored before find_next
        // moves on.
        for (bool found = find_first(dos_, state, pattern, mask, entry); found;
             found = find_next(dos_, state, entry)) {
            names.push_back(entry.name);
        }
        return names;
    }

    // Built anew for each test, so no error code carries over between them.
    Dos dos_;
    fs::path root_, previous_;
};

using Names = std::vector<std::string>;

TEST_F(DosTest, FilesRoundTripWithSeekSizeAndPosition) {
    DosFile f;
    ASSERT_TRUE(create_file(dos_, f, "data.bin"));
    const uint8_t bytes[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(write_file(dos_, f, bytes, sizeof bytes));
    EXPECT_EQ(file_size(dos_, f), 5);
    // Offsets count from 0: from 1, four of the five bytes remain, so the 8-byte read returns 4
    // and starts with the value 2.
    ASSERT_TRUE(seek_file(dos_, f, 1));
    uint8_t back[8] = {};
    EXPECT_EQ(read_file(dos_, f, back, sizeof back), 4u) << "a short read at the end is no error";
    EXPECT_EQ(back[0], 2);
    EXPECT_EQ(back[3], 5);
    EXPECT_EQ(file_position(dos_, f), 5);
    EXPECT_EQ(read_file(dos_, f, back, 1), 0u);
    close_file(dos_, f);
    EXPECT_FALSE(f.is_open());
    // Neither the short read nor the read of 0 bytes at the end may leave an error pending.
    EXPECT_EQ(io_result(dos_), 0);

    ASSERT_TRUE(open_file(dos_, f, "data.bin", OpenMode::kRead));
    EXPECT_FALSE(write_file(dos_, f, bytes, 1)) << "read-only handle";
    EXPECT_EQ(io_result(dos_), doserr::kWriteError);

    DosFile again;
    // f still has the same file open here; creating it again through a second handle empties it.
    ASSERT_TRUE(create_file(dos_, again, "data.bin"));  // create truncates
    EXPECT_EQ(file_size(dos_, again), 0);
}

TEST_F(DosTest, ReadingTheErrorCodeClearsIt) {
    DosFile f;
    EXPECT_FALSE(open_file(dos_, f, "missing", OpenMode::kRead));
    EXPECT_EQ(io_result(dos_), doserr::kFileNotFound);
    EXPECT_EQ(io_result(dos_), 0);
}

TEST_F(DosTest, FailuresGiveDosErrorCodes) {
    fs::create_directory("sub");
    make_file("sub/file.txt", "x");
    struct Case {
        const char* what;
        // Takes the fixture's Dos as an argument, so the code of a failed call lands where the
        // loop reads it. Each lambda must return false when its call fails.
        std::function<bool(Dos&)> call;
        // The table gives plain numbers, so a changed constant in the header can't silently change
        // what is expected.
        int code;
    };
    const Case cases[] = {
        {"open missing file",
         [](Dos& d) {
             DosFile f;
             return open_file(d, f, "nope", OpenMode::kRead);
         },
         2},
        {"open in missing dir",
         [](Dos& d) {
             DosFile f;
             // A missing directory gives 3, whereas a missing file in an existing directory gives
             // 2.
             return open_file(d, f, "nodir/x", OpenMode::kRead);
         },
         3},
        {"open a directory",
         [](Dos& d) {
             DosFile f;
             return open_file(d, f, "sub", OpenMode::kRead);
         },
         5},
        {"create in missing dir",
         [](Dos& d) {
             DosFile f;
             return create_file(d, f, "nodir/x");
         },
         3},
        {"open drive A:",
         [](Dos& d) {
             DosFile f;
             return open_file(d, f, "A:", OpenMode::kRead);
         },
         15},
        {"create on drive c:\\x",
         [](Dos& d) {
             DosFile f;
             return create_file(d, f, "c:\\x");
         },
         15},
        {"read unopened",
         [](Dos& d) {
             DosFile f;
             char b;
             // read_file returns a count, not a bool, so it is compared with the one byte
             // requested.
             return read_file(d, f, &b, 1) == 1;
         },
         103},
        {"write unopened",
         [](Dos& d) {
             DosFile f;
             return write_file(d, f, "x", 1);
         },
         103},
        {"seek unopened",
         [](Dos& d) {
             DosFile f;
             return seek_file(d, f, 0);
         },
         103},
        {"size unopened",
         [](Dos& d) {
             DosFile f;
             // An unopened file must give a negative size, since 0 is a valid size for an empty
             // file.
             return file_size(d, f) >= 0;
         },
         103},
        {"close unopened",
         [](Dos& d) {
             DosFile f;
             close_file(d, f);
             // close_file's result isn't used, so the lambda supplies the false that the loop
             // expects; the code is the real check.
             return false;
         },
         103},
        {"seek negative",
         [](Dos& d) {
             DosFile f;
             // The file must really be open, or the seek would fail with 103 for that reason
             // instead of 100 for the negative position.
             create_file(d, f, "s");
             return seek_file(d, f, -1);
         },
         100},
        {"chdir missing", [](Dos& d) { return change_directory(d, "nodir"); }, 3},
        {"chdir to a file", [](Dos& d) { return change_directory(d, "sub/file.txt"); }, 3},
        {"chdir drive A:", [](Dos& d) { return change_directory(d, "A:"); }, 15},
        {"chdir drive a:\\dos", [](Dos& d) { return change_directory(d, "a:\\dos"); }, 15},
        {"mkdir existing", [](Dos& d) { return make_directory(d, "sub"); }, 5},
        {"mkdir in missing dir", [](Dos& d) { return make_directory(d, "nodir/new"); }, 3},
        {"mkdir empty", [](Dos& d) { return make_directory(d, ""); }, 3},
        {"mkdir drive", [](Dos& d) { return make_directory(d, "B:new"); }, 15},
        {"erase missing", [](Dos& d) { return erase_file(d, "nope"); }, 2},
        {"erase in missing dir", [](Dos& d) { return erase_file(d, "nodir/nope"); }, 3},
        {"erase a directory", [](Dos& d) { return erase_file(d, "sub"); }, 5},
        {"erase drive", [](Dos& d) { return erase_file(d, "C:file"); }, 15},
        {"rename missing", [](Dos& d) { return rename_file(d, "nope", "new"); }, 2},
        {"rename onto existing", [](Dos& d) { return rename_file(d, "sub/file.txt", "sub"); }, 5},
        {"rename into missing dir",
         [](Dos& d) { return rename_file(d, "sub/file.txt", "nodir/f"); }, 3},
        {"rename to a drive", [](Dos& d) { return rename_file(d, "sub/file.txt", "A:f"); }, 15},
    };
    for (const Case& k : cases) {
        EXPECT_FALSE(k.call(dos_)) << k.what;
        // Reading the code also clears it, so every case starts with none pending.
        EXPECT_EQ(io_result(dos_), k.code) << k.what;
    }
    EXPECT_TRUE(fs::exists("sub/file.txt")) << "no failed call touched the file";
}

TEST_F(DosTest, RenameMovesAndNeverReplaces) {
    make_file("old.txt", "old");
    make_file("keep.txt", "keep");
    // A plain POSIX rename would replace the target file. Here the call must be refused, with both
    // files left in place.
    EXPECT_FALSE(rename_file(dos_, "old.txt", "keep.txt"));
    EXPECT_EQ(io_result(dos_), doserr::kAccessDenied);
    std::ifstream kept("keep.txt");
    std::string content;
    kept >> content;
    EXPECT_EQ(content, "keep");
    EXPECT_TRUE(rename_file(dos_, "old.txt", "new.txt"));
    EXPECT_TRUE(fs::exists("new.txt"));
    EXPECT_FALSE(fs::exists("old.txt"));
    // The earlier refusal was already read and cleared, so 0 shows that the successful rename set
    // no code.
    EXPECT_EQ(io_result(dos_), 0);
}

TEST_F(DosTest, DirectoriesAreChangedMadeAndErasedFrom) {
    EXPECT_TRUE(make_directory(dos_, "work"));
    EXPECT_TRUE(change_directory(dos_, "work"));
    const fs::path work = fs::current_path();
    EXPECT_EQ(work.filename(), "work");
    // The temporary path may be long, so the expected text gets the same 79-character cut that
    // current_directory applies.
    EXPECT_EQ(current_directory(dos_), work.string().substr(0, 79));
    // An empty name succeeds here and does nothing, whereas make_directory rejects one with code
    // 3.
    EXPECT_TRUE(change_directory(dos_, ""));  // nothing happens
    EXPECT_EQ(fs::current_path(), work);
    EXPECT_FALSE(change_directory(dos_, "A:"));
    EXPECT_EQ(fs::current_path(), work) << "a drive change leaves the directory";
    make_file("gone.txt");
    EXPECT_TRUE(erase_file(dos_, "gone.txt"));
    EXPECT_FALSE(fs::exists("gone.txt"));
    EXPECT_TRUE(change_directory(dos_, ".."));
    // The code comes from the "A:" attempt above. The successful erase and directory change since
    // then didn't clear it; only io_result does.
    EXPECT_EQ(io_result(dos_), doserr::kInvalidDrive);
}

TEST_F(DosTest, CurrentDirectoryIsCutTo79Characters) {
    // The two names and the slash make 81 characters, so the path is over the limit however short
    // the temporary directory's own path is.
    const std::string deep = std::string(40, 'd') + "/" + std::string(40, 'e');
    fs::create_directories(deep);
    fs::current_path(deep);
    const std::string full = fs::current_path().string();
    ASSERT_GT(full.size(), 79u);
    EXPECT_EQ(current_directory(dos_), full.substr(0, 79));
}

TEST_F(DosTest, FindMatchesWildcardsWithoutRegardToCaseInNameOrder) {
    for (const char* n : {"b.txt", "A.TXT", "c.doc", "README", "notes.txt.bak", "ab.t"})
        make_file(n);
    fs::create_directory("Dir.txt");
    // Dir.txt fits the pattern but is a directory, so mask 0 leaves it out; the next search asks
    // for it.
    EXPECT_EQ(listing("*.txt", 0), (Names{"A.TXT", "b.txt"}));
    EXPECT_EQ(listing("*.TXT", attr::kAnyFile), (Names{"A.TXT", "b.txt", "Dir.txt"}));
    EXPECT_EQ(listing("?.txt", 0), (Names{"A.TXT", "b.txt"}));
    EXPECT_EQ(listing("??.t", 0), (Names{"ab.t"}));
    EXPECT_EQ(listing("readme", 0), (Names{"README"}));
    // Sorting ignores case too: README comes last, although its capital R would put it before
    // "ab.t" in byte order.
    EXPECT_EQ(listing("*.*", 0),
              (Names{"A.TXT", "ab.t", "b.txt", "c.doc", "notes.txt.bak", "README"}))
        << "*.* takes names without a dot as well";
    // A pattern ending in a dot selects names without an extension.
    EXPECT_EQ(listing("*.", 0), (Names{"README"}));
    EXPECT_EQ(listing("zzz*", 0), Names{});
    EXPECT_EQ(dos_.find_error, doserr::kNoMoreFiles);
}

TEST_F(DosTest, DirectoriesAndHiddenEntriesOnlyWhenTheMaskAsksForThem) {
    make_file("file");
    make_file(".hidden");
    fs::create_directory("sub");
    EXPECT_EQ(listing("*", 0), (Names{"file"}));
    // The mask adds to the ordinary files and doesn't replace them. The two dot entries come with
    // the directory bit and aren't treated as hidden, while ".hidden" needs its own bit.
    EXPECT_EQ(listing("*", attr::kDirectory), (Names{".", "..", "file", "sub"}));
    EXPECT_EQ(listing("*", attr::kHidden), (Names{".hidden", "file"}));
    EXPECT_EQ(listing("*.*", attr::kAnyFile), (Names{".", "..", ".hidden", "file", "sub"}));

    FindState state;
    DirEntry entry;
    ASSERT_TRUE(find_first(dos_, state, "sub", attr::kAnyFile, entry));
    EXPECT_EQ(entry.name, "sub");
    EXPECT_EQ(entry.attributes & attr::kDirectory, attr::kDirectory);
    ASSERT_TRUE(find_first(dos_, state, "file", attr::kAnyFile, entry));
    // Only these two bits are tested, which leaves other attributes of an ordinary file open.
    EXPECT_EQ(entry.attributes & (attr::kDirectory | attr::kHidden), 0);
}

TEST_F(DosTest, FindReportsSizesAndSearchesOtherDirectories) {
    fs::create_directory("sub");
    make_file("sub/five.bin", "12345");
    FindState state;
    DirEntry entry;
    ASSERT_TRUE(find_first(dos_, state, "sub/*.bin", 0, entry));
    // The entry holds the bare name, without the "sub/" of the pattern.
    EXPECT_EQ(entry.name, "five.bin");
    EXPECT_EQ(entry.size, 5u);
    EXPECT_FALSE(find_next(dos_, state, entry));
    EXPECT_EQ(dos_.find_error, doserr::kNoMoreFiles);
    EXPECT_EQ(listing((root_ / "sub" / "*.*").string(), attr::kAnyFile),
              (Names{".", "..", "five.bin"}));
}

TEST_F(DosTest, TheRootListsNoDotEntries) {
    // What the root holds differs between machines, so the test only rules out the two dot
    // entries.
    for (const std::string& n : listing("/*", attr::kAnyFile)) {
        EXPECT_NE(n, ".");
        EXPECT_NE(n, "..");
    }
}

TEST_F(DosTest, FindFailuresStayOutOfTheFileErrorCode) {
    struct Case {
        const char* pattern;
        int find_error;
    };
    const Case cases[] = {
        {"nodir/*.*", doserr::kPathNotFound},
        {"A:*.*", doserr::kInvalidDrive},
        {"", doserr::kNoMoreFiles},
        {"nothing*", doserr::kNoMoreFiles},
    };
    for (const Case& k : cases) {
        FindState state;
        DirEntry entry;
        EXPECT_FALSE(find_first(dos_, state, k.pattern, attr::kAnyFile, entry)) << k.pattern;
        EXPECT_EQ(dos_.find_error, k.find_error) << k.pattern;
        // find_error and the pending file error are separate, so a search that finds nothing can't
        // make a later io_result check fail.
        EXPECT_EQ(io_result(dos_), 0) << k.pattern << ": a search leaves no file error pending";
    }
}

TEST(WildcardMatch, DosPatterns) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // Some rows show rules that ordinary globbing lacks: "file.*" accepts "FILE" and "*." accepts
    // "noext", as if a name without a dot ended in one. Order counts in "*a*b*": "xxbxxaxx" fails
    // because no b follows its a.
    const Case cases[] = {
        {"*.*", "anything.txt", true},
        {"*.*", "README", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*", "a.b.c", true},
        {"*.txt", "A.TXT", true},
        {"*.txt", "a.txt.bak", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c", "abbc", false},
        {"file.*", "FILE", true},
        {"file.*", "file.x", true},
        {"*.", "noext", true},
        {"*.", "with.ext", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b*", "xxbxxaxx", false},
        {"", "", true},
        {"", "a", false},
        {"abc", "ABC", true},
        {"ab", "abc", false},
        {"**", "x", true},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(wildcard_match(k.pattern, k.name), k.match) << k.pattern << " vs " << k.name;
    }
}

TEST_F(DosTest, FileSearchTriesTheNameThenEachListedDirectory) {
    fs::create_directories("one");
    fs::create_directories("two/");
    fs::create_directories("three/quillon.qlc");  // a directory never matches
    make_file("two/quillon.qlc");
    make_file("one/other");
    // The search must get past "one", which lacks the file, an empty item, and "three", where the
    // name is a directory. It then finds the file through "two/", whose trailing slash must not be
    // doubled in the result.
    const std::string list = "one::three:" + (root_ / "two/").string() + ":one";
    EXPECT_EQ(file_search("quillon.qlc", list), (root_ / "two/").string() + "quillon.qlc");
    // A listed directory that doesn't exist is passed over, and a slash is added where the item
    // has none.
    EXPECT_EQ(file_search("other", "missing:one"), "one/other");
    EXPECT_EQ(file_search("quillon.qlc", "three"), "");
    EXPECT_EQ(file_search("", "one:two"), "");
    make_file("quillon.qlc");
    // A hit in the current directory returns the name as given, with no directory in front.
    EXPECT_EQ(file_search("quillon.qlc", list), "quillon.qlc") << "the current directory first";
    EXPECT_FALSE(file_exists("one"));
    EXPECT_TRUE(file_exists("quillon.qlc"));
}

TEST(DosEnvironment, TakenFromTheProcessAtStart) {
    // Must come before init_dos, which takes the copy. The value contains an equals sign to show
    // that only the first one separates name from value.
    ASSERT_EQ(setenv("QUILLON_DOS_TEST", "a=b", 1), 0);
    Dos dos;
    init_dos(dos);
    EXPECT_EQ(environment_variable(dos, "QUILLON_DOS_TEST"), "a=b");
    EXPECT_EQ(environment_variable(dos, "QUILLON_DOS_TEST_UNSET"), "");
    EXPECT_EQ(dos.start_directory, std::filesystem::current_path().string());
    unsetenv("QUILLON_DOS_TEST");
    EXPECT_EQ(environment_variable(dos, "QUILLON_DOS_TEST"), "a=b") << "a copy made at start";
}

}  // namespace
}  // namespace platform
