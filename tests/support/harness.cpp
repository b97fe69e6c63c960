#include "support/harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "frontends/common/key_notation.h"
#include "frontends/common/screen_text.h"
#include "shell/shell.h"

namespace testsupport {
namespace {

std::string temp_root() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
}

bool read_whole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

void write_whole(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace

Session::Session(SessionSettings settings) : settings_(std::move(settings)) {
    platform::init_machine(pc_);
    pc_.heap.set_budget(settings_.heap_budget);
    pc_.adaptor = settings_.adaptor;
    pc_.mouse.present = settings_.mouse_present;
    printer_path_ = settings_.printer;
    if (printer_path_.empty()) {
        std::string pattern = temp_root() + "/quillon-printer-XXXXXX";
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            printer_path_ = pattern;
            owns_printer_file_ = true;
        } else {
            ADD_FAILURE() << "cannot make a printer file under " << temp_root();
        }
    }
    pc_.printer.destination = printer_path_;
    program_ = std::make_unique<Program>(pc_);
}

Session::~Session() {
    pc_.front_end = nullptr;
    if (owns_printer_file_) std::remove(printer_path_.c_str());
}

void Session::load_script(std::string_view keys) {
    frontends::KeyNotationResult parsed = frontends::parse_key_notation(keys);
    if (!parsed.ok()) ADD_FAILURE() << "key script \"" << keys << "\": " << parsed.error;
    script_ = frontends::KeyScript(std::move(parsed.items));
    front_end_ =
        std::make_unique<frontends::headless::HeadlessFrontEnd>(script_, settings_.timeout_ms);
    pc_.front_end = front_end_.get();
}

bool Session::call(std::string_view keys, const std::function<void(Program&)>& function) {
    load_script(keys);
    try {
        function(*program_);
    } catch (const platform::SessionEnd& end) {
        exit_status_ = end.exit_status;
        return false;
    }
    exit_status_ = -1;
    return true;
}

int Session::run(std::string_view keys) {
    int status = -1;
    if (call(keys, [&status](Program& program) { status = shell::run_program(program); })) {
        exit_status_ = status;
    }
    return exit_status_;
}

std::string Session::row(int n) const { return frontends::screen_row_text(pc_.console, n); }

std::string Session::screen() const { return frontends::screen_text(pc_.console); }

std::string console_row(const platform::Console& console, int n) {
    return frontends::screen_row_text(console, n);
}

void expect_golden(const std::string& name, const std::string& text) {
    const std::string directory = std::string(QUILLON_SOURCE_DIR) + "/tests/e2e/golden/";
    const std::string path = directory + name + ".txt";
    const std::string actual_path = directory + name + "-ACTUAL.txt";
    std::string expected;
    if (!read_whole(path, expected)) {
        std::filesystem::create_directories(directory);
        write_whole(path, text);
        ADD_FAILURE() << "golden file " << path << " was missing and has been written; "
                      << "check it and run the test again";
        return;
    }
    if (expected == text) {
        std::filesystem::remove(actual_path);
        return;
    }
    write_whole(actual_path, text);
    const auto want = split_lines(expected);
    const auto got = split_lines(text);
    size_t line = 0;
    while (line < want.size() && line < got.size() && want[line] == got[line]) ++line;
    ADD_FAILURE() << "screen differs from " << path << " at line " << line + 1 << "\n  want: \""
                  << (line < want.size() ? want[line] : "(no line)") << "\"\n  got:  \""
                  << (line < got.size() ? got[line] : "(no line)") << "\"\n  actual screen in "
                  << actual_path;
}

TempDir::TempDir() {
    std::string pattern = temp_root() + "/quillon-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary directory under " << temp_root();
        return;
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view name) const { return path_ + "/" + std::string(name); }

}  // namespace testsupport
