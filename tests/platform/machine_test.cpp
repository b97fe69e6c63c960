/*
 * Tests how keys reach a program: the keyboard queue, the blocking read_key and wait_for_input,
 * the non-blocking key_waiting, and the line editor read_line on top of them. A scripted front end
 * stands in for a person: when the queue is empty, the reader presents the screen and waits, and
 * the wait pushes the next key into the same queue. Running out of keys throws SessionEnd, so a
 * test that reads too much ends instead of hanging.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/front_end.h"

namespace platform {
namespace {

// A front end that records the calls made to it; each wait types the next key of its
// list (a key is one or two bytes), and a wait with no keys left ends the session.
class RecordingFrontEnd : public FrontEnd {
public:
    explicit RecordingFrontEnd(std::vector<std::vector<uint8_t>> keys) : keys_(std::move(keys)) {}
    void present(Machine&) override { calls.push_back("present"); }
    void poll(Machine& pc) override {
        calls.push_back("poll");
        // Everything typed arrives in one poll, and the list is then cleared so that the next poll
        // does not type it again.
        for (uint8_t b : typed_at_poll) push_key(pc.keyboard, b);
        typed_at_poll.clear();
    }
    void wait(Machine& pc, int milliseconds) override {
        calls.push_back("wait " + std::to_string(milliseconds));
        // The call is logged before this throw, so a wait that ends the session is still recorded.
        // Status 3 is also what read_key gives without a front end.
        if (next_ >= keys_.size()) throw SessionEnd{3};
        for (uint8_t b : keys_[next_++]) push_key(pc.keyboard, b);
    }
    std::vector<std::string> calls;
    std::vector<uint8_t> typed_at_poll;  // what a person has typed by the next poll

private:
    std::vector<std::vector<uint8_t>> keys_;
    size_t next_ = 0;
};

// Keys written as text: each character is a key; "\x01N" stands for extended key N.
std::vector<std::vector<uint8_t>> keys(const std::string& text) {
    std::vector<std::vector<uint8_t>> out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The marker needs a character after it; a lone \x01 at the end of the text becomes an
        // ordinary key. An extended key stays one entry of two bytes, so a single wait delivers
        // both.
        if (text[i] == '\x01' && i + 1 < text.size()) {
            out.push_back({0, static_cast<uint8_t>(text[++i])});
        } else {
            out.push_back({static_cast<uint8_t>(text[i])});
        }
    }
    return out;
}

// The machine points at the front end inside the same object, so a Rig must stay where it was
// built: a copy's machine would still point at the first one's front end.
struct Rig {
    explicit Rig(const std::string& typed) : front_end(keys(typed)) {
        pc.front_end = &front_end;
        set_text_mode(pc.console, kColourTextMode);
    }
    RecordingFrontEnd front_end;
    Machine pc;
};

TEST(Keyboard, ExtendedKeysArriveAsZeroThenScanCode) {
    Keyboard k;
    push_key(k, 'a');
    push_extended_key(k, scan::kF4);
    EXPECT_EQ(k.buffer, (std::deque<uint8_t>{'a', 0, scan::kF4}));
    drop_waiting_keys(k);
    EXPECT_TRUE(k.buffer.empty());
}

TEST(ReadKey, WithoutAFrontEndAndNoKeyTheSessionEnds) {
    Machine pc;
    push_key(pc.keyboard, 'q');
    EXPECT_EQ(read_key(pc), 'q');
    // The exception is caught by hand because its exit status has to be checked, not just its
    // type.
    try {
        read_key(pc);
        FAIL() << "read_key returned without a key";
    } catch (const SessionEnd& end) {
        EXPECT_EQ(end.exit_status, 3);
    }
}

// One wait puts both bytes of the extended key in the queue. The second read takes the scan code
// from there, and the third finds neither a queued byte nor a scripted key.
TEST(ReadKey, WaitsThroughTheFrontEndUntilAKeyIsThere) {
    Rig rig("\x01H");
    EXPECT_EQ(read_key(rig.pc), 0);
    EXPECT_EQ(read_key(rig.pc), scan::kUp);  // already there: no second wait
    EXPECT_EQ(rig.front_end.calls, (std::vector<std::string>{"present", "wait -1"}));
    EXPECT_THROW(read_key(rig.pc), SessionEnd);
}

TEST(WaitForInput, PresentsThenWaits) {
    Rig rig("x");
    wait_for_input(rig.pc, 250);
    EXPECT_EQ(rig.front_end.calls, (std::vector<std::string>{"present", "wait 250"}));
    // Waiting does not consume the key; it stays queued for a later read.
    EXPECT_EQ(rig.pc.keyboard.buffer.size(), 1u);
    Machine alone;  // no front end: no input can come, so waiting ends the session
    EXPECT_THROW(wait_for_input(alone, 10), SessionEnd);
}

TEST(KeyWaiting, PollsButNeverWaits) {
    Rig rig("s");
    // The scripted 's' comes only from a wait, so a poll finds nothing. The log shows that neither
    // call presented or waited.
    EXPECT_FALSE(key_waiting(rig.pc));
    rig.front_end.typed_at_poll = {'p'};
    EXPECT_TRUE(key_waiting(rig.pc));
    EXPECT_EQ(rig.front_end.calls, (std::vector<std::string>{"poll", "poll"}));
    Machine alone;
    EXPECT_FALSE(key_waiting(alone));
}

TEST(ReadLine, EditsEchoesAndCuts) {
    struct Case {
        const char* name;
        std::string typed;
        size_t max;
        std::string line;
        std::string shown;  // row 1 afterwards
    };
    // In "abcd\bx" with a limit of 3 the d is dropped, so the backspace removes c and x takes its
    // place. An extended key must be swallowed as a pair, otherwise its second byte, such as K,
    // would land in the line.
    const Case cases[] = {
        {"plain", "abc\r", 79, "abc", "abc"},
        {"backspace", "abx\bc\r", 79, "abc", "abc"},
        {"backspace on empty", "\b\ba\r", 79, "a", "a"},
        {"extended keys ignored", "a\x01K\x01;b\r", 79, "ab", "ab"},
        {"control keys ignored", "a\x1b\tb\r", 79, "ab", "ab"},
        {"cut at max, extra not echoed", "abcdef\r", 3, "abc", "abc"},
        {"backspace after cut", "abcd\bx\r", 3, "abx", "abx"},
        {"empty", "\r", 79, "", ""},
        {"high CP437 bytes kept", "\x82\x9c\r", 79, "\x82\x9c", "\x82\x9c"},
    };
    for (const Case& k : cases) {
        Rig rig(k.typed);
        EXPECT_EQ(read_line(rig.pc, k.max), k.line) << k.name;
        const std::string row = row_text(rig.pc.console, 1);
        // One cell more than the line is compared, so a character that was erased from the line
        // but left on the screen is noticed.
        EXPECT_EQ(row.substr(0, k.shown.size() + 1), k.shown + " ") << k.name;
        EXPECT_EQ(cursor_x(rig.pc.console), 1) << k.name << ": Enter ends the line";
        EXPECT_EQ(cursor_y(rig.pc.console), 2) << k.name;
    }
}

TEST(ReadLine, BackspaceAcrossTheWindowEdgeErasesTheRightCell) {
    Rig rig("abcde\b\b\r");
    // The window is four columns wide, so e wraps to row 2. The first backspace erases it there;
    // the second must step back to column 4 of row 1 to erase d.
    set_window(rig.pc.console, 1, 1, 4, 3);
    EXPECT_EQ(read_line(rig.pc, 79), "abc");
    EXPECT_EQ(row_text(rig.pc.console, 1).substr(0, 5), "abc  ");
    EXPECT_EQ(row_text(rig.pc.console, 2).substr(0, 5), "     ");
}

TEST(ReadLine, EndsTheSessionWhenKeysRunOut) {
    // Without an Enter the typed "ab" is not returned as a partial line.
    Rig rig("ab");
    EXPECT_THROW(read_line(rig.pc, 79), SessionEnd);
}

}  // namespace
}  // namespace platform
