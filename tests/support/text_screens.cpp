/*
 * Unpacks the console font into a temporary directory, runs the built program there and returns
 * the screen file that the run wrote. The file is read before the directory is removed, which
 * happens when the function returns. A failed unpack or a nonzero exit status becomes a test
 * failure and an empty optional.
 */
#include "support/text_screens.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/binary_runner.h"
#include "support/harness.h"

namespace testsupport {

std::optional<std::string> text_adaptor_screen(const std::string& keys) {
    TempDir dir;
    const std::string unpack =
        "gzip -dc '" + kTextScreenFont + "' > '" + dir.file("lat15.psf") + "'";
    if (std::system(unpack.c_str()) != 0) {
        ADD_FAILURE() << "cannot unpack " << kTextScreenFont;
        return std::nullopt;
    }
    const std::string screen = dir.file("screen.txt");
    BinaryRun run;
    // The keys added at the end confirm the quit, so the program ends by itself with status 0.
    run.args = {"--headless",  "--adaptor",         "TEXT", "--screen", screen,
                "--keys-text", keys + "<Shot><F9>y"};
    run.working_directory = dir.path();
    run.environment = {{"PATH", std::string(QUILLON_SOURCE_DIR) + "/configs"}};
    const BinaryResult result = run_binary(run);
    if (result.exit_status != 0) {
        ADD_FAILURE() << "exit status " << result.exit_status << ": " << result.err;
        return std::nullopt;
    }
    return read_file_text(screen);
}

}  // namespace testsupport
