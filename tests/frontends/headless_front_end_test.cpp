// The key-script contract as the headless front end keeps it, seen through the
// platform's own waiting and reading.
#include "frontends/headless/headless_front_end.h"

#include <gtest/gtest.h>

#include <thread>

#include "frontends/common/key_notation.h"
#include "frontends/common/key_script.h"
#include "platform/machine.h"

namespace frontends::headless {
namespace {

// An EXPECT is used because the fatal ASSERT form cannot stand in a function that returns a value.
// A script that does not parse marks the test as failed and goes on with whatever items the result
// holds.
KeyScript script_of(std::string_view text) {
    KeyNotationResult parsed = parse_key_notation(text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return KeyScript(std::move(parsed.items));
}

struct Rig {
    // Members are built in the order they are declared, so script must stay above front_end, which
    // is constructed from it. The machine then points at this object's own front_end, so a copied
    // Rig would still point into the first one.
    explicit Rig(std::string_view keys, int64_t timeout_ms = 0)
        : script(script_of(keys)), front_end(script, timeout_ms) {
        pc.front_end = &front_end;
        pc.mouse.present = true;
    }
    platform::Machine pc;
    KeyScript script;
    HeadlessFrontEnd front_end;
};

// Gives the status carried by SessionEnd, or -1 when the action returns normally, so an action
// that fails to end the session cannot pass for one that did.
int session_end_status(const std::function<void()>& action) {
    try {
        action();
    } catch (const platform::SessionEnd& end) {
        return end.exit_status;
    }
    return -1;
}

TEST(HeadlessFrontEnd, OneKeyPerWaitAndKeyWaitingBringsNone) {
    Rig rig("ab<F1>");
    EXPECT_FALSE(platform::key_waiting(rig.pc)) << "a test for a key does not bring one";
    EXPECT_EQ(platform::read_key(rig.pc), 'a');
    EXPECT_FALSE(platform::key_waiting(rig.pc));
    EXPECT_EQ(platform::read_key(rig.pc), 'b');
    // F1 arrives as two bytes, 0 and then its scan code, brought by a single wait. The four reads
    // of this test therefore need only three waits: for a, for b, and for the pair.
    EXPECT_EQ(platform::read_key(rig.pc), 0);
    EXPECT_TRUE(platform::key_waiting(rig.pc)) << "the scan code follows the 0 at once";
    EXPECT_EQ(platform::read_key(rig.pc), platform::scan::kF1);
    EXPECT_EQ(rig.front_end.waits(), 3);
    EXPECT_EQ(rig.front_end.presents(), 3) << "the display is shown before each wait";
}

TEST(HeadlessFrontEnd, ExhaustedScriptEndsSessionWithStatus3AtTheNextWait) {
    Rig rig("x");
    EXPECT_EQ(platform::read_key(rig.pc), 'x');
    EXPECT_FALSE(platform::key_waiting(rig.pc)) << "polling an exhausted script is no end";
    EXPECT_EQ(session_end_status([&] { platform::read_key(rig.pc); }), kScriptExhaustedStatus);
    EXPECT_EQ(session_end_status([&] { platform::wait_for_input(rig.pc, 50); }),
              kScriptExhaustedStatus)
        << "a timed wait of an idle screen ends it too";
}

TEST(HeadlessFrontEnd, AheadGroupArrivesTogetherAndCanBeDropped) {
    Rig rig("<Ahead>12<Esc></Ahead>z");
    EXPECT_EQ(platform::read_key(rig.pc), '1');
    EXPECT_TRUE(platform::key_waiting(rig.pc));
    // The group put 1, 2 and Esc into the buffer in one go; the read took the 1 and left two.
    EXPECT_EQ(rig.pc.keyboard.buffer.size(), 2u);
    platform::drop_waiting_keys(rig.pc.keyboard);  // the main loop's type-ahead drop
    EXPECT_EQ(platform::read_key(rig.pc), 'z') << "the drop took the group, not the script";
}

TEST(HeadlessFrontEnd, MouseMotionGoesToTheMouseAtAWait) {
    Rig rig("<Mouse 80 -16 1>k");
    // This wait uses up the motion item alone. The k stays in the script until the next wait,
    // which the last read makes.
    platform::wait_for_input(rig.pc, 10);
    int32_t dx = 0, dy = 0;
    platform::mouse_motion(rig.pc.mouse, dx, dy);
    EXPECT_EQ(dx, 80);
    EXPECT_EQ(dy, -16);
    // The value 1 is bit 0, the left button.
    EXPECT_EQ(platform::mouse_buttons(rig.pc.mouse), 1);
    EXPECT_TRUE(rig.pc.keyboard.buffer.empty()) << "a motion types no key";
    EXPECT_EQ(platform::read_key(rig.pc), 'k');
}

TEST(HeadlessFrontEnd, ShotsRunAtTheWaitThatReachesThem) {
    Rig rig("a<Shot><Shot>b<Shot>");
    std::vector<char> seen_at_shot;
    // The handler records what cell 0,0 holds at the moment of the shot, so the letters tell
    // between which drawings each shot ran.
    rig.script.set_shot_handler(
        [&] { seen_at_shot.push_back(static_cast<char>(rig.pc.console.cells[0][0].ch)); });
    EXPECT_EQ(platform::read_key(rig.pc), 'a');
    rig.pc.console.cells[0][0].ch = 'A';  // what the program drew after reading "a"
    EXPECT_TRUE(seen_at_shot.empty());
    EXPECT_EQ(platform::read_key(rig.pc), 'b') << "a shot types nothing; the next key follows";
    EXPECT_EQ(seen_at_shot, (std::vector<char>{'A', 'A'}));
    rig.pc.console.cells[0][0].ch = 'B';
    // The third wait finds only the last shot, runs it, and ends the session because no key
    // follows.
    EXPECT_EQ(session_end_status([&] { platform::read_key(rig.pc); }), kScriptExhaustedStatus);
    EXPECT_EQ(seen_at_shot, (std::vector<char>{'A', 'A', 'B'}))
        << "a last shot is taken before the script runs out";
    EXPECT_EQ(rig.script.shots_taken(), 3u);
}

TEST(HeadlessFrontEnd, TimeLimitEndsWaitsAndPollsWithStatus4) {
    Rig rig("abc", 30);
    EXPECT_EQ(platform::read_key(rig.pc), 'a');
    // Sleeping twice the limit puts the deadline in the past. The keys b and c are still in the
    // script, so the status has to come from the time and not from a script that ran out.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(session_end_status([&] { platform::key_waiting(rig.pc); }), kTimedOutStatus);
    EXPECT_EQ(session_end_status([&] { platform::read_key(rig.pc); }), kTimedOutStatus);
}

TEST(HeadlessFrontEnd, NoLimitWhenTimeoutIsZero) {
    Rig rig("a", 0);
    // A timeout of 0 means no deadline, not one that has already passed.
    EXPECT_FALSE(rig.front_end.deadline().limited());
    EXPECT_EQ(platform::read_key(rig.pc), 'a');
}

}  // namespace
}  // namespace frontends::headless
