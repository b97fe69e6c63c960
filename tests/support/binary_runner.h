#pragma once
// Runs the built quillon binary (QUILLON_BINARY) as a child process, for end-to-end
// tests: arguments, working directory and extra environment in; exit status and
// what it wrote on standard output and standard error out. Standard input is
// /dev/null, so no front end but headless finds a terminal.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct BinaryResult {
    // The exit status; 128 + n when signal n ended it; -1 when it could not be started
    // or did not end within the time given (it is then killed).
    int exit_status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

struct BinaryRun {
    std::vector<std::string> args;
    std::string working_directory;  // "" for the test's own
    // Set in the child's environment; an empty value unsets the variable.
    std::vector<std::pair<std::string, std::string>> environment;
    int time_limit_seconds = 120;
};

BinaryResult run_binary(const BinaryRun& run);

// `quillon convert ARGS` run in `directory` as a user would run it: the source
// tree's configurations found by name along PATH, and no display or heap budget
// taken from the test's own environment. A conversion that waits for a key shows as
// the time limit passing.
BinaryResult run_convert(const std::string& directory, const std::vector<std::string>& args,
                         int time_limit_seconds = 120);

// The whole content of a file, or "" when it cannot be read.
std::string read_file_text(const std::string& path);

}  // namespace testsupport
