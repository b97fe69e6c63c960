#pragma once
// The in-process test harness: a fresh emulated PC and Program, driven by the
// headless front end from a key script, and the console read back as UTF-8 rows.
//
//   testsupport::Session session;                 // VGA, mouse present
//   EXPECT_EQ(session.run("<F9>y"), 0);           // whole program until it ends
//   EXPECT_EQ(session.row(1).substr(0, 7), " Quillon");
//
//   testsupport::Session s;                       // one screen or function:
//   bool returned = s.call("12<Enter>", [](Program& p) { shell::some_prompt(p); });
//   // false when it was still waiting for a key when the script ran out
//
//   testsupport::expect_golden("help_screen", session.screen());
//
// Key scripts use the --keys-text notation (<Enter>, <F1>, <Ahead>..</Ahead>, ...);
// a script that does not parse fails the test (ADD_FAILURE) and types nothing.
// To run the built binary instead, see support/binary_runner.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/common/key_script.h"
#include "frontends/headless/headless_front_end.h"
#include "platform/machine.h"
#include "state/program.h"

namespace testsupport {

struct SessionSettings {
    platform::AdaptorAnswer adaptor{platform::adaptor::kVga, 2};
    bool mouse_present = true;
    size_t heap_budget = platform::Heap::kDefaultBudget;
    // Printer output goes to this file; "" gives a fresh file in the temporary
    // directory (see Session::printer_path).
    std::string printer;
    // A screen that never waits again cannot be stopped in-process; this only
    // ends sessions that keep waiting or polling (status 4).
    int64_t timeout_ms = 20000;
};

class Session {
public:
    explicit Session(SessionSettings settings = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    // Runs shell::run_program with these keys until it ends; returns its exit
    // status: 0 quit confirmed, 3 the script ran out at a wait, 4 timed out.
    int run(std::string_view keys);

    // Runs one function with these keys typed at its waits. True when it returned;
    // false when the session ended inside it (exit_status() says how).
    bool call(std::string_view keys, const std::function<void(Program&)>& function);

    // The status of the last run or call: as run() returns; for a call that
    // returned, -1.
    int exit_status() const { return exit_status_; }

    // Row n (1-25) of the console as UTF-8, 80 characters, trailing blanks kept.
    std::string row(int n) const;
    // All 25 rows, each ended by a line feed (what --screen writes).
    std::string screen() const;

    Program& program() { return *program_; }
    platform::Machine& pc() { return pc_; }
    // The front end of the last run or call, for what it recorded (waits, polls).
    const frontends::headless::HeadlessFrontEnd& front_end() const { return *front_end_; }
    // Script items typed by the last run or call.
    size_t keys_delivered() const { return script_.delivered(); }
    // Keys typed but not read by the program.
    size_t keys_unread() const { return pc_.keyboard.buffer.size(); }
    const std::string& printer_path() const { return printer_path_; }

private:
    void load_script(std::string_view keys);

    SessionSettings settings_;
    platform::Machine pc_;
    std::unique_ptr<Program> program_;
    frontends::KeyScript script_;
    std::unique_ptr<frontends::headless::HeadlessFrontEnd> front_end_;
    std::string printer_path_;
    bool owns_printer_file_ = false;
    int exit_status_ = -1;
};

// The UTF-8 text of a console row (1-25), for tests that build a Machine themselves.
std::string console_row(const platform::Console& console, int n);

// Compares text with tests/e2e/golden/NAME.txt. A missing file is written and the
// test fails (review it, then commit it); a mismatch writes NAME-ACTUAL.txt beside
// it and fails, naming the first differing line.
void expect_golden(const std::string& name, const std::string& text);

// A directory of its own under the temporary directory, removed with everything in
// it when the value goes; for tests that make files.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();
    const std::string& path() const { return path_; }
    // path() + "/" + name
    std::string file(std::string_view name) const;

private:
    std::string path_;
};

}  // namespace testsupport
