// Memory beyond the heap's budget: under an address-space limit (ulimit -v) the
// program never aborts. A start without room to run ends with a message, a
// conversion that runs short says so and leaves no file, and a screen's load that
// runs short shows " Value too large or not enough memory." and goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/config_runs.h"
#include "support/binary_runner.h"
#include "support/harness.h"
#include "support/tmux_session.h"
#include "support/unifont_sample.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;  // a sanitizer reserves far more than any limit here
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string quoted(const std::string& text) { return testsupport::shell_quoted(text); }

// Runs the program with the arguments (already quoted) under `kilobytes` of address
// space in `directory`; the output ends with "exit status N".
configtest::CommandResult run_limited(const std::string& directory, int kilobytes,
                                      const std::string& arguments) {
    return configtest::run_command(
        "cd " + quoted(directory) + " && ulimit -v " + std::to_string(kilobytes) +
        " && DISPLAY= WAYLAND_DISPLAY= QUILLON_HEAP= " + quoted(QUILLON_BINARY) + " " + arguments +
        " 2>&1; echo \"exit status $?\"");
}

// The smallest limit, to 250 KB, under which the command given ends with status 0:
// the cases below sit just under or just over it, so that they follow the size of the
// binary and its libraries instead of figures fixed for one build.
int floor_kilobytes(const std::string& directory, const std::string& arguments) {
    int low = 2000, high = 256000;  // fails at low, succeeds at high
    while (high - low > 250) {
        const int middle = (low + high) / 2;
        const configtest::CommandResult r = run_limited(directory, middle, arguments);
        (r.output.find("exit status 0") != std::string::npos ? high : low) = middle;
    }
    return high;
}

bool aborted(const configtest::CommandResult& r) {
    return r.output.find("exit status 134") != std::string::npos ||
           r.output.find("terminate called") != std::string::npos;
}

TEST(MemoryLimit, AnAddressSpaceLimitNeverEndsInAnAbort) {
    if (kSanitized) GTEST_SKIP() << "sanitizer builds cannot run under ulimit -v";
    testsupport::TempDir dir;
    const std::string unifont = testsupport::unifont_hex();
    ASSERT_TRUE(configtest::write_file(dir.file("unifont.hex"),
                                       configtest::Bytes(unifont.begin(), unifont.end())));
    const std::string cfg = std::string(QUILLON_SOURCE_DIR) + "/configs/unifont-hex.cfg";
    const std::string conversion =
        "convert --from " + quoted(cfg) + " unifont.hex --to " + quoted(cfg) + " out.hex";
    const int floor = floor_kilobytes(dir.path(), "--headless --keys-text '<F9>y'");
    const int conversion_floor = floor_kilobytes(dir.path(), conversion);
    std::filesystem::remove(dir.file("out.hex"));
    // A whole Unifont needs megabytes of heap beyond the start: 1.5 MB over the floor
    // lets the program start and then run short.
    const int just_over = floor + 1500;
    struct Case {
        const char* what;
        int kilobytes;
        std::string arguments;
        std::vector<std::string> said;  // one of these
        const char* screen;             // what the screen shows at the end, or null
    };
    const Case cases[] = {
        {"a start with too little room",
         floor - 2000,
         "--headless --keys-text '<F9>y'",
         {"quillon: the program cannot run", "quillon: not enough memory to run"},
         nullptr},
        {"a whole-Unifont conversion",
         conversion_floor - 500,
         conversion,
         {"not enough memory for this conversion", " Value too large or not enough memory.",
          "quillon: the program cannot run", "quillon: not enough memory to run"},
         nullptr},
        {"a whole-Unifont load on the load screen",
         just_over,
         "--headless --screen screen.txt --keys-text " +
             quoted("<F4>CF" + cfg + "<Enter>FIunifont.hex<Enter>1"),
         {"exit status 3"},  // the script ends at the message's pause
         " Value too large or not enough memory."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const configtest::CommandResult r = run_limited(dir.path(), c.kilobytes, c.arguments);
        if (r.output.find("error while loading shared libraries") != std::string::npos)
            GTEST_SKIP() << "the limit is below what the loader needs here";
        EXPECT_FALSE(aborted(r)) << r.output;
        bool said = false;
        for (const std::string& text : c.said)
            said = said || r.output.find(text) != std::string::npos;
        EXPECT_TRUE(said) << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.hex")));
        if (c.screen != nullptr) {
            const std::string screen = testsupport::read_file_text(dir.file("screen.txt"));
            EXPECT_NE(screen.find(c.screen), std::string::npos) << screen;
        }
    }
}

}  // namespace
