// The directory utility on the in-memory file system: what it lists for a pattern,
// what its commands change, the DOS codes their failures show, and a current
// directory that belongs to the session, not the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dirutil/directory_utility.h"
#include "platform/memory_file_system.h"
#include "state/program.h"
#include "support/harness.h"

namespace {

using platform::MemoryFileSystem;
using testsupport::Session;

// /home/font holds two fonts, a text, a name without extension, a hidden file
// (shortened in the listing: it has no 8.3 form) and the directory SUB with one
// file; the session starts in /home/font.
std::shared_ptr<MemoryFileSystem> font_directory() {
    auto files = std::make_shared<MemoryFileSystem>();
    files->put_directory("home");
    files->put_directory("home/font");
    files->put_file("home/font/A.FNT", "a");
    files->put_file("home/font/B.FNT", "bb");
    files->put_file("home/font/README.TXT", "text");
    files->put_file("home/font/NOEXT", "");
    files->put_file("home/font/.hidden", "");
    files->put_directory("home/font/SUB");
    files->put_file("home/font/SUB/C.FNT", "c");
    files->change_directory("/home/font");
    return files;
}

// The names in the listing's first column, in order.
std::string first_column(const Session& session) {
    std::string names;
    for (int row = 1; row <= 18; ++row) {
        std::istringstream words(session.row(row));
        std::string name;
        if (!(words >> name)) break;
        names += (names.empty() ? "" : " ") + name;
    }
    return names;
}

// The DOS code of the error line on the frame's lower edge; 0 when there is none.
int shown_code(const Session& session) {
    const std::string edge = session.row(24);
    const std::string label = " Error ioresult: ";
    const size_t at = edge.find(label);
    return at == std::string::npos ? 0 : std::stoi(edge.substr(at + label.size()));
}

void run_utility(Session& session, const std::string& keys) {
    session.call(keys, [](Program& p) { dirutil::run_directory_utility(p); });
}

TEST(DirectoryUtilityInMemory, ListsThePatternsNames) {
    struct Case {
        const char* pattern;
        const char* names;
    };
    const Case cases[] = {
        {"*.*", ". .. .hidden~1 A.FNT B.FNT NOEXT README.TXT SUB"},
        {"*.fnt", "A.FNT B.FNT"},
        {"?.FNT", "A.FNT B.FNT"},
        {"*.", ". .. NOEXT SUB"},
        {"R*", "README.TXT"},
        {"SUB/*.*", ". .. C.FNT"},
        {"/home/font/SUB/*", ". .. C.FNT"},
        {"../*", ". .. font"},
        {"/*", "home"},  // the root lists no "." and ".."
        {"Z*", ""},
        {"NODIR/*.*", ""},
    };
    for (const Case& c : cases) {
        Session session;
        session.pc().dos.files = font_directory();
        run_utility(session, std::string("d") + c.pattern + "<Enter>");
        EXPECT_EQ(first_column(session), c.names) << c.pattern;
    }
}

TEST(DirectoryUtilityInMemory, CommandsChangeTheFilesOrShowTheirCode) {
    struct Case {
        const char* keys;
        const char* gone;   // a name no longer there, "" for none
        const char* added;  // a name new there, "" for none
        int code;           // the error line's DOS code, 0 for none
    };
    const Case cases[] = {
        {"mNEW<Enter>", "", "home/font/NEW", 0},
        {"mSUB/INNER<Enter>", "", "home/font/SUB/INNER", 0},
        {"mA.FNT<Enter>", "", "", 5},
        {"mNODIR/NEW<Enter>", "", "", 3},
        {"mA:NEW<Enter>", "", "", 15},
        {"eA.FNT<Enter>", "home/font/A.FNT", "", 0},
        {"eSUB/C.FNT<Enter>", "home/font/SUB/C.FNT", "", 0},
        {"eMISSING<Enter>", "", "", 2},
        {"eSUB<Enter>", "", "", 5},
        {"eNODIR/X<Enter>", "", "", 3},
        {"eA:X<Enter>", "", "", 15},
        {"rA.FNT<Enter>C.FNT<Enter>", "home/font/A.FNT", "home/font/C.FNT", 0},
        {"rA.FNT<Enter>SUB/A.FNT<Enter>", "home/font/A.FNT", "home/font/SUB/A.FNT", 0},
        {"rA.FNT<Enter>B.FNT<Enter>", "", "", 5},  // never replaces a file
        {"rMISSING<Enter>X<Enter>", "", "", 2},
        {"rA.FNT<Enter>NODIR/C.FNT<Enter>", "", "", 3},
        {"rA.FNT<Enter>A:C.FNT<Enter>", "", "", 15},
    };
    for (const Case& c : cases) {
        auto files = font_directory();
        std::vector<std::string> expected;
        for (const std::string& name : files->names()) {
            if (name != c.gone) expected.push_back(name);
        }
        if (*c.added) expected.push_back(c.added);
        std::sort(expected.begin(), expected.end());
        Session session;
        session.pc().dos.files = files;
        run_utility(session, c.keys);
        EXPECT_EQ(files->names(), expected) << c.keys;
        EXPECT_EQ(shown_code(session), c.code) << c.keys;
    }
}

TEST(DirectoryUtilityInMemory, ChangesTheSessionsDirectoryOnly) {
    struct Case {
        const char* keys;
        const char* directory;  // the file system's current directory after
        int code;
    };
    const Case cases[] = {
        {"cSUB<Enter>", "/home/font/SUB", 0},
        {"csub<Enter>", "/home/font/SUB", 0},  // typed as listed, without regard to case
        {"c..<Enter>", "/home", 0},
        {"c/<Enter>", "/", 0},
        {"cSUB<Enter>c..<Enter>c..<Enter>", "/home", 0},
        {"cMISSING<Enter>", "/home/font", 3},
        {"cA.FNT<Enter>", "/home/font", 3},
        {"cA:<Enter>", "/home/font", 15},
        {"c<Enter>", "/home/font", 0},
    };
    const std::filesystem::path process_directory = std::filesystem::current_path();
    for (const Case& c : cases) {
        Session session;
        session.pc().dos.files = font_directory();
        run_utility(session, c.keys);
        std::string directory;
        session.pc().dos.files->current_directory(directory);
        EXPECT_EQ(directory, c.directory) << c.keys;
        // The frame's top edge names it when the menu is drawn again.
        EXPECT_NE(session.row(19).find(" Current directory is " + directory + " "),
                  std::string::npos)
            << c.keys << ": " << session.row(19);
        EXPECT_EQ(shown_code(session), c.code) << c.keys;
        EXPECT_EQ(std::filesystem::current_path(), process_directory) << c.keys;
    }
}

}  // namespace
