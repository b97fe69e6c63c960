// "cmake --install" into a prefix of its own: every file in its FHS place, and the
// installed program, started from another directory with no PATH to help it, finding
// a shipped configuration by its bare name.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/installed_configs.h"
#include "platform/dos.h"
#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file_text;

// A word for the shell, in single quotes.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command line; its exit status, or -1 when it did not end normally.
int shell(const std::string& command) {
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Install : public testing::Test {
protected:
    // One installation serves every test of the suite.
    static void SetUpTestSuite() {
        prefix_ = new testsupport::TempDir;
        const std::string log = prefix_->file("install.log");
        install_status_ =
            shell(quoted(QUILLON_CMAKE_COMMAND) + " --install " + quoted(QUILLON_BUILD_DIR) +
                  " --prefix " + quoted(prefix_->path() + "/usr") + " >" + quoted(log) + " 2>&1");
        install_log_ = read_file_text(log);
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }

    void SetUp() override { ASSERT_EQ(install_status_, 0) << install_log_; }

    static std::string installed(const std::string& path) {
        return prefix_->path() + "/usr/" + path;
    }

    // The installed program in the headless front end, in `directory`, typing `keys`;
    // answers the screen it ended with.
    std::string run_installed(const std::string& directory, const std::string& keys, int& status) {
        const std::string keys_file = directory + "/keys.txt";
        std::ofstream(keys_file) << keys;
        const std::string screen = directory + "/screen.txt";
        status = shell(
            "cd " + quoted(directory) +
            " && env -u DISPLAY -u WAYLAND_DISPLAY -u QUILLON_PRINTER PATH=/nonexistent " +
            quoted(installed("bin/quillon")) + " --headless --timeout 30 --keys " +
            quoted(keys_file) + " --screen " + quoted(screen) + " </dev/null >/dev/null 2>&1");
        return read_file_text(screen);
    }

    static testsupport::TempDir* prefix_;
    static int install_status_;
    static std::string install_log_;
};

testsupport::TempDir* Install::prefix_ = nullptr;
int Install::install_status_ = -1;
std::string Install::install_log_;

TEST_F(Install, PutsEveryFileInItsPlace) {
    const std::string source = QUILLON_SOURCE_DIR;
    EXPECT_TRUE(fs::is_regular_file(installed("bin/quillon")));
    EXPECT_EQ(read_file_text(installed("share/doc/quillon/QL42.DOC")),
              read_file_text(source + "/docs/QL42.DOC"));
    EXPECT_TRUE(fs::is_regular_file(installed("share/doc/quillon/README.md")));
    EXPECT_EQ(read_file_text(installed("share/man/man1/quillon.1")),
              read_file_text(source + "/docs/quillon.1"));
    size_t shipped = 0;
    for (const auto& entry : fs::directory_iterator(source + "/configs")) {
        if (entry.path().extension() != ".cfg") continue;
        ++shipped;
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(read_file_text(installed("share/quillon/configs/" + name)),
                  read_file_text(entry.path().string()))
            << name;
    }
    EXPECT_GT(shipped, 0u) << "configs/ holds no configuration";
#ifdef QUILLON_HAVE_SDL
    EXPECT_TRUE(fs::is_regular_file(installed("lib/quillon/quillon-sdl.so")));
    const std::string desktop = read_file_text(installed("share/applications/quillon.desktop"));
    EXPECT_NE(desktop.find("\nExec=quillon --frontend sdl\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=quillon\n"), std::string::npos) << desktop;
    const std::string icon =
        read_file_text(installed("share/icons/hicolor/scalable/apps/quillon.svg"));
    EXPECT_NE(icon.find("<svg"), std::string::npos);
#endif
}

TEST_F(Install, InstalledProgramFindsAShippedConfigurationByName) {
    testsupport::TempDir elsewhere;
    int status = -1;
    const std::string screen =
        run_installed(elsewhere.path(), "<F7>CFpsf1.cfg<Enter><Shot><Esc><F9>y", status);
    EXPECT_EQ(status, 0) << screen;
    EXPECT_NE(screen.find("Name: PC Screen Font version 1"), std::string::npos) << screen;
    // The compact form is written where the program was started, so the next start
    // there finds the configuration in force.
    EXPECT_TRUE(fs::is_regular_file(elsewhere.file("quillon.qlc")));
    const std::string next = run_installed(elsewhere.path(), "<F7><Shot><Esc><F9>y", status);
    EXPECT_NE(next.find("Name: PC Screen Font version 1"), std::string::npos) << next;
}

#ifdef QUILLON_HAVE_SDL
// The installed program loads its window module from lib/quillon/: with no display
// to open a window on, it is the window that says so, not the loader.
TEST_F(Install, InstalledProgramFindsItsWindowModule) {
    testsupport::TempDir elsewhere;
    const std::string err = elsewhere.file("err.txt");
    const int status =
        shell("cd " + quoted(elsewhere.path()) +
              " && env -u WAYLAND_DISPLAY -u QUILLON_SDL_MODULE DISPLAY=:4095 " +
              quoted(installed("bin/quillon")) +
              " --frontend sdl --keys-text '<F9>y' </dev/null >/dev/null 2>" + quoted(err));
    const std::string said = read_file_text(err);
    EXPECT_EQ(status, 2) << said;
    EXPECT_EQ(said.find("SDL2 is not installed"), std::string::npos) << said;
}
#endif

TEST_F(Install, NameThatIsNotShippedIsStillNotFound) {
    testsupport::TempDir elsewhere;
    int status = -1;
    const std::string screen =
        run_installed(elsewhere.path(), "<F7>CFnosuch.cfg<Enter><Shot><Enter><Esc><F9>y", status);
    EXPECT_EQ(status, 0) << screen;
    EXPECT_NE(screen.find("configuration file not found."), std::string::npos) << screen;
}

// The directory list the searches walk: PATH first, the installed configurations
// last (written short, as file names hold 79 characters), and nothing added when
// the program's directory is unknown.
TEST(InstalledConfigurations, ComeAfterPath) {
    platform::Dos dos;
    dos.program_directory = "/opt/q/bin";
    dos.environment["PATH"] = "/usr/bin:/bin";
    EXPECT_EQ(config::configuration_search_list(dos), "/usr/bin:/bin:/opt/q/share/quillon/configs");
    dos.environment.erase("PATH");
    EXPECT_EQ(config::configuration_search_list(dos), "/opt/q/share/quillon/configs");
    dos.program_directory.clear();
    dos.environment["PATH"] = "/usr/bin";
    EXPECT_EQ(config::configuration_search_list(dos), "/usr/bin");
}

TEST(InstalledConfigurations, DirectoryIsWrittenWithoutDotSegments) {
    struct Case {
        const char* program_directory;
        const char* expected;
    } cases[] = {
        {"/usr/local/bin", "/usr/local/share/quillon/configs"},
        {"/usr/local/bin/", "/usr/local/share/quillon/configs"},
        {"/opt/./q//bin", "/opt/q/share/quillon/configs"},
        {"/", "/share/quillon/configs"},  // ".." above the root stays at the root
        {"bin", "share/quillon/configs"},
        {"..", "../../share/quillon/configs"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config::installed_configuration_directory(c.program_directory), c.expected)
            << c.program_directory;
    }
}

}  // namespace
