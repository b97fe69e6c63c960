#include "support/binary_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace testsupport {
namespace {

std::string take_file(const std::string& path) {
    std::string text = read_file_text(path);
    ::unlink(path.c_str());
    return text;
}

std::string scratch_name(const char* what) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                          "/quillon-run-" + what + "-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return "";
    ::close(fd);
    return pattern;
}

[[noreturn]] void become_child(const BinaryRun& run, const std::string& out_path,
                               const std::string& err_path) {
    if (!run.working_directory.empty() && ::chdir(run.working_directory.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : run.environment) {
        if (value.empty()) {
            ::unsetenv(name.c_str());
        } else {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(out_path.c_str(), O_WRONLY | O_TRUNC);
    const int err = ::open(err_path.c_str(), O_WRONLY | O_TRUNC);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    std::vector<char*> argv;
    std::string binary = QUILLON_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> args = run.args;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    _exit(127);
}

}  // namespace

BinaryResult run_binary(const BinaryRun& run) {
    BinaryResult result;
    const std::string out_path = scratch_name("out");
    const std::string err_path = scratch_name("err");
    if (out_path.empty() || err_path.empty()) return result;
    const pid_t child = ::fork();
    if (child == 0) become_child(run, out_path, err_path);
    if (child < 0) return result;
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::seconds(run.time_limit_seconds);
    int status = 0;
    pid_t done = 0;
    while ((done = ::waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    } else if (WIFEXITED(status)) {
        result.exit_status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.exit_status = 128 + WTERMSIG(status);
    }
    result.out = take_file(out_path);
    result.err = take_file(err_path);
    return result;
}

std::string read_file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

BinaryResult run_convert(const std::string& directory, const std::vector<std::string>& args,
                         int time_limit_seconds) {
    BinaryRun run;
    run.args = {"convert"};
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.working_directory = directory;
    const char* path = std::getenv("PATH");
    run.environment = {{"PATH", std::string(QUILLON_SOURCE_DIR) + "/configs:" + (path ? path : "")},
                       {"DISPLAY", ""},
                       {"WAYLAND_DISPLAY", ""},
                       {"QUILLON_HEAP", ""}};
    run.time_limit_seconds = time_limit_seconds;
    return run_binary(run);
}

}  // namespace testsupport
