// The main loop: start-up screen, dispatch of keys, the pending key, the quit
// question and the F3 refusal without a graphics adaptor.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "state/program.h"
#include "support/harness.h"

namespace {

using testsupport::Session;
using testsupport::SessionSettings;

SessionSettings without_adaptor() {
    SessionSettings settings;
    settings.adaptor = {platform::adaptor::kNone, 0};
    return settings;
}

TEST(StartUp, ShowsTitleAboutTextAndMainMenu) {
    Session session;
    EXPECT_EQ(session.run(""), 3);  // waits at the main menu
    testsupport::expect_golden("startup_screen", session.screen());
}

TEST(StartUp, SetsDefaultsFromTheAdaptor) {
    struct Case {
        int adaptor;
        uint16_t q1, q2, q3;
        uint16_t menu_text_mode;
        bool graphics;
    };
    const Case cases[] = {
        {platform::adaptor::kVga, 3, 5, 15, 3, true},
        {platform::adaptor::kCga, 1, 2, 3, 3, true},
        {platform::adaptor::kHercMono, 1, 2, 3, 7, true},
        {platform::adaptor::kNone, 1, 2, 3, 3, false},
    };
    for (const Case& c : cases) {
        SessionSettings settings;
        settings.adaptor = {c.adaptor, 0};
        Session session(settings);
        session.run("");
        const Program& p = session.program();
        SCOPED_TRACE(c.adaptor);
        EXPECT_EQ(p.settings.q1, c.q1);
        EXPECT_EQ(p.settings.q2, c.q2);
        EXPECT_EQ(p.settings.q3, c.q3);
        EXPECT_EQ(p.shell.menu_text_mode, c.menu_text_mode);
        EXPECT_EQ(p.pc.console.mode, c.menu_text_mode);
        EXPECT_EQ(p.shell.graphics_available, c.graphics);
        EXPECT_EQ(p.settings.ga, c.adaptor);
    }
}

TEST(StartUp, WithoutConfigurationFileLeavesCfEmpty) {
    testsupport::TempDir dir;
    Session session;
    session.pc().dos.environment["PATH"] = dir.path();
    session.run("");
    EXPECT_EQ(session.program().settings.cf, "");
}

TEST(MainLoop, HelpScreenAboveTheMenu) {
    Session session;
    session.run("<F1>");
    testsupport::expect_golden("help_screen", session.screen());
}

TEST(MainLoop, QuitQuestion) {
    Session session;
    session.run("<F9>");
    testsupport::expect_golden("quit_question", session.screen());
}

TEST(MainLoop, QuitAcceptsOnlyYes) {
    struct Case {
        const char* keys;
        int status;
    };
    const Case cases[] = {
        {"<F9>y", 0}, {"<F9>Y", 0},       {"Cy", 0},  // an upper-case C asks the question too
        {"<F9>n", 3}, {"<F9><Enter>", 3}, {"<F9><Esc>", 3}, {"<F9><Up>", 3}, {"cy", 3},
    };
    for (const Case& c : cases) {
        Session session;
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(session.run(c.keys), c.status);
    }
}

TEST(MainLoop, QuitRestoresTheStartUpModeAndClearsTheScreen) {
    Session session;
    session.pc().console.mode = 7;
    ASSERT_EQ(session.run("<F9>y"), 0);
    EXPECT_EQ(session.pc().console.mode, 7);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(session.row(row), std::string(80, ' ')) << row;
}

TEST(MainLoop, PlainCharactersDispatchLikeFunctionKeys) {
    Session by_key;
    by_key.run("<F1>");
    Session by_character;
    by_character.run(";");
    EXPECT_EQ(by_key.screen(), by_character.screen());
}

TEST(MainLoop, OtherKeysRunNothing) {
    Session idle;
    idle.run("");
    for (const char* keys : {"a", "d", "<Up>", "<Home>", "x", "<Enter>"}) {
        Session session;
        session.run(keys);
        SCOPED_TRACE(keys);
        EXPECT_EQ(session.screen(), idle.screen());
    }
}

TEST(MainLoop, TypeAheadIsDroppedBeforeDispatch) {
    Session session;
    // F1 is read; the keys typed with it are dropped before the next dispatch, so
    // the quit question is never asked.
    EXPECT_EQ(session.run("<Ahead><F1><F9>y</Ahead>"), 3);
}

TEST(MainLoop, DesignScreenRefusedWithoutAdaptor) {
    Session session(without_adaptor());
    session.run("<F3>");
    EXPECT_TRUE(session.row(20).starts_with("║The design screen requires a graphics adaptor."))
        << session.row(20);
    EXPECT_TRUE(session.row(21).starts_with("║A supported graphics adaptor has not been detected."))
        << session.row(21);
    EXPECT_TRUE(session.row(22).starts_with("║Hit Return to continue. . .")) << session.row(22);
    // After the pause the program goes on normally.
    EXPECT_EQ(Session(without_adaptor()).run("<F3><Enter><F9>y"), 0);
}

}  // namespace
