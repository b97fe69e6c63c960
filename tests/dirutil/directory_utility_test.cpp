// The directory utility: listing with aligned names and the pause after 108 names,
// the file commands and their error lines, the ways out.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dirutil/directory_utility.h"
#include "dirutil/listing_names.h"
#include "shell/program.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Session;
using testsupport::TempDir;

void touch(const std::string& path) { std::ofstream(path) << "x"; }

// The rows of the screen but the frame's top edge, which names the (temporary and so
// changing) current directory.
std::string screen_without_directory(const Session& session) {
    std::string text;
    for (int row = 1; row <= 25; ++row) {
        if (row != 19) text += session.row(row) + "\n";
    }
    return text;
}

// Runs the utility in dir with the keys; returns whether it returned.
bool run_in(Session& session, const TempDir& dir, const std::string& keys) {
    fs::path before = fs::current_path();
    fs::current_path(dir.path());
    bool returned = session.call(keys, [](Program& p) { dirutil::run_directory_utility(p); });
    fs::current_path(before);
    return returned;
}

TEST(ListingNames, DotLandsInTheNinthPosition) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"ABC.TXT", "     ABC.TXT"},
        {"SIXSIX", "  SIXSIX"},
        {"EIGHTCHR.EXT", "EIGHTCHR.EXT"},
        {".", "        ."},
        {"..", "        .."},
        {"A", "       A"},
    };
    for (const Case& c : cases) EXPECT_EQ(dirutil::column_text(c.name), c.text) << c.name;
}

TEST(ListingNames, LongNamesStayInTheirColumnAndDistinct) {
    dirutil::ShortNames names;
    std::string a = names.short_form("Lat15-VGA16.psf.gz");
    std::string b = names.short_form("Lat15-VGA14.psf.gz");
    std::string c = names.short_form("short.txt");
    EXPECT_EQ(a, "Lat15-VGA1~1");
    EXPECT_EQ(b, "Lat15-VGA1~2");
    EXPECT_EQ(c, "short.txt");
    for (const std::string& form : {a, b, names.short_form("x.verylongextension")}) {
        EXPECT_LE(dirutil::column_text(form).size(), dirutil::kColumnNameWidth) << form;
    }
}

TEST(DirectoryUtility, ShowsMenuAndCurrentDirectory) {
    TempDir dir;
    Session session;
    EXPECT_FALSE(run_in(session, dir, ""));
    EXPECT_NE(session.row(19).find(" Current directory is "), std::string::npos);
    EXPECT_TRUE(session.row(20).starts_with("║ Type a selection character:")) << session.row(20);
    EXPECT_TRUE(session.row(23).starts_with("║ R-Rename a File     Esc-Return to main menu ")) << session.row(23);
    EXPECT_EQ(session.row(25).substr(0, 25), "  F1-Help F2-Codes F3-Des");
}

TEST(DirectoryUtility, ListingOf108NamesHasNoPauseAnd109Pause) {
    for (int count : {108, 109}) {
        TempDir dir;
        for (int i = 0; i < count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "F%03d.DAT", i);
            touch(dir.file(name));
        }
        Session session;
        run_in(session, dir, "D*.DAT<Enter>");
        SCOPED_TRACE(count);
        bool paused = session.screen().find("Display full.  Press any key to to continue.") != std::string::npos;
        EXPECT_EQ(paused, count == 109);
        if (count == 108) {
            EXPECT_EQ(session.row(1).substr(0, 14), "     F000.DAT ");
            EXPECT_EQ(session.row(18).substr(66, 13), "    F107.DAT ");
        } else {
            testsupport::expect_golden("directory_109_pause", screen_without_directory(session));
            Session after;
            run_in(after, dir, "D*.DAT<Enter> ");
            EXPECT_EQ(after.row(1).substr(0, 14), "     F108.DAT ");
            EXPECT_EQ(after.row(2).substr(0, 14), std::string(14, ' '));
        }
    }
}

TEST(DirectoryUtility, Listing108NamesGolden) {
    TempDir dir;
    for (int i = 0; i < 108; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "N%03d%s", i, i % 3 == 0 ? ".TXT" : i % 3 == 1 ? "" : ".C");
        touch(dir.file(name));
    }
    Session session;
    run_in(session, dir, "dN*<Enter>");
    testsupport::expect_golden("directory_108_names", screen_without_directory(session));
}

TEST(DirectoryUtility, FileCommandsAndErrorLines) {
    TempDir dir;
    touch(dir.file("OLD.TXT"));
    Session session;
    run_in(session, dir, "mNEWDIR<Enter>rOLD.TXT<Enter>NEW.TXT<Enter>eMISSING<Enter>");
    EXPECT_TRUE(fs::is_directory(dir.file("NEWDIR")));
    EXPECT_TRUE(fs::exists(dir.file("NEW.TXT")));
    EXPECT_FALSE(fs::exists(dir.file("OLD.TXT")));
    // The failed erase's error line stays readable on the frame's lower edge.
    EXPECT_NE(session.row(24).find(" Error ioresult: 2 "), std::string::npos);
}

TEST(DirectoryUtility, ChangeDirectoryAndDriveErrors) {
    TempDir dir;
    fs::create_directory(dir.file("sub"));
    Session session;
    fs::path before = fs::current_path();
    fs::current_path(dir.path());
    session.call("cA:<Enter>", [](Program& p) { dirutil::run_directory_utility(p); });
    EXPECT_NE(session.row(24).find(" Error ioresult: 15 "), std::string::npos);
    EXPECT_EQ(fs::current_path(), fs::path(dir.path()));
    session.call("csub<Enter><Esc>", [](Program& p) { dirutil::run_directory_utility(p); });
    EXPECT_EQ(fs::current_path().filename(), "sub");
    fs::current_path(before);
}

TEST(DirectoryUtility, WaysOut) {
    struct Case {
        const char* keys;
        uint8_t pending;
    };
    const Case cases[] = {{"<Esc>", 0}, {"<F4>", '>'}, {"<Up>", 'D'}, {"<F10>", 'D'}};
    for (const Case& c : cases) {
        TempDir dir;
        Session session;
        session.program().shell.pending_key = 'x';
        EXPECT_TRUE(run_in(session, dir, c.keys)) << c.keys;
        EXPECT_EQ(session.program().shell.pending_key, c.pending) << c.keys;
    }
}

}  // namespace
