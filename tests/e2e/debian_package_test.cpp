// The Debian package that "cpack -G DEB" makes from this build: every file in its
// place under /usr, SDL2 recommended rather than required, and the program,
// unpacked into a prefix of its own, running and finding its window module.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/binary_runner.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

std::string shell_word(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a shell command line with its output into `output`; its exit status or -1.
int shell(const std::string& command, const std::string& output) {
    const int status = std::system((command + " >" + shell_word(output) + " 2>&1").c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DebianPackage, InstallsEveryFileAndRecommendsSdl) {
    if (std::system("command -v dpkg-deb >/dev/null 2>&1") != 0) GTEST_SKIP() << "no dpkg-deb";
    testsupport::TempDir dir;
    const std::string log = dir.file("log.txt");
    ASSERT_EQ(shell(shell_word(QUILLON_CPACK_COMMAND) + " --config " +
                        shell_word(std::string(QUILLON_BUILD_DIR) + "/CPackConfig.cmake") +
                        " -G DEB -B " + shell_word(dir.path()),
                    log),
              0)
        << testsupport::read_file_text(log);
    std::string deb;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().extension() == ".deb") deb = entry.path().string();
    ASSERT_FALSE(deb.empty()) << testsupport::read_file_text(log);

    ASSERT_EQ(shell("dpkg-deb -c " + shell_word(deb), log), 0);
    const std::string contents = testsupport::read_file_text(log);
    for (const char* path :
         {"./usr/bin/quillon", "./usr/share/quillon/configs/psf1.cfg",
          "./usr/share/doc/quillon/QL42.DOC", "./usr/share/doc/quillon/copyright",
          "./usr/share/doc/quillon/changelog.gz", "./usr/share/man/man1/quillon.1.gz"})
        EXPECT_NE(contents.find(std::string(path) + "\n"), std::string::npos) << path << "\n"
                                                                              << contents;
#ifdef QUILLON_HAVE_SDL
    for (const char* path :
         {"./usr/lib/quillon/quillon-sdl.so", "./usr/share/applications/quillon.desktop",
          "./usr/share/icons/hicolor/scalable/apps/quillon.svg"})
        EXPECT_NE(contents.find(std::string(path) + "\n"), std::string::npos) << path << "\n"
                                                                              << contents;
#endif

    ASSERT_EQ(shell("dpkg-deb -f " + shell_word(deb) + " Depends Recommends", log), 0);
    const std::string fields = testsupport::read_file_text(log);
    const size_t recommends = fields.find("Recommends:");
    ASSERT_NE(recommends, std::string::npos) << fields;
    EXPECT_EQ(fields.find("libsdl2"), fields.find("libsdl2", recommends))
        << "SDL2 only recommended: " << fields;
    EXPECT_NE(fields.find("libncursesw6"), std::string::npos) << fields;

    // Unpacked into a prefix of its own, the program runs and finds its parts there.
    const std::string root = dir.file("root");
    ASSERT_EQ(shell("dpkg-deb -x " + shell_word(deb) + " " + shell_word(root), log), 0)
        << testsupport::read_file_text(log);
    // No display: it is the window that says so, not the loader.
    const int status = shell("cd " + shell_word(dir.path()) +
                                 " && env -u WAYLAND_DISPLAY -u QUILLON_SDL_MODULE DISPLAY=:4095 "
                                 "PATH=/nonexistent " +
                                 shell_word(root + "/usr/bin/quillon") +
                                 " --frontend sdl --keys-text '<F9>y' </dev/null",
                             log);
    const std::string said = testsupport::read_file_text(log);
    EXPECT_EQ(status, 2) << said;
#ifdef QUILLON_HAVE_SDL
    EXPECT_EQ(said.find("SDL2 is not installed"), std::string::npos) << said;
#endif
}

}  // namespace
