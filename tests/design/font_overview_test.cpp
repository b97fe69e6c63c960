// The font overview's selection: keys and the mouse move it, Enter or the left button
// opens the design screen on it, a blank character is made (one undo step) where the
// code had none, and Esc goes back to the codes screen.
#include "design/font_overview.h"

#include <gtest/gtest.h>

#include "charstore/character_table.h"
#include "history/undo_history.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "state/screen_geometry.h"
#include "support/harness.h"

namespace {

struct Overview {
    testsupport::Session session;
    Program& program = session.program();
    Overview() {
        program.shell.graphics_available = true;
        program.settings.ga = platform::adaptor::kVga;
        program.settings.qp = 2;
        program.design.geometry = *design::geometry_for_adaptor(platform::adaptor::kVga);
        program.design.mouse.present = true;
        charstore::start_up_characters(program);
    }
    bool run(std::string_view keys) {
        return session.call(keys, [](Program& p) { design::font_overview(p); });
    }
};

TEST(FontOverview, KeysAndTheMouseMoveTheSelectionThatOpens) {
    struct Case {
        const char* keys;
        uint8_t code;
    };
    const Case cases[] = {
        {"<Right><Enter>", 0x01},
        {"<Left><Enter>", 0x0F},  // wraps round its row
        {"<Up><Up><Right><Enter>", 0xE1},
        {"<Mouse 80 0 0><Mouse 0 40 1>", 0x12},  // two cells right, one down, then a click
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Overview o;
        ASSERT_TRUE(o.run(c.keys));
        EXPECT_EQ(o.program.shell.pending_key, platform::scan::kF3);
        EXPECT_EQ(o.program.chars.ws.cc, c.code);
        EXPECT_TRUE(charstore::has_character(o.program.chars, c.code));
        EXPECT_FALSE(o.session.pc().graphics.open);  // back in the text mode
        // The blank character it made is one step.
        ASSERT_TRUE(history::undo(o.program));
        EXPECT_FALSE(charstore::has_character(o.program.chars, c.code));
        EXPECT_EQ(o.program.chars.ws.cc, 0);
    }
}

TEST(FontOverview, EscGoesBackToTheCodesScreenAndFunctionKeysLeave) {
    Overview o;
    ASSERT_TRUE(o.run("<Right><Esc>"));
    EXPECT_EQ(o.program.shell.pending_key, platform::scan::kF2);
    EXPECT_EQ(o.program.chars.ws.cc, 0);
    ASSERT_TRUE(o.run("<F6>"));
    EXPECT_EQ(o.program.shell.pending_key, platform::scan::kF6);
    EXPECT_FALSE(history::undo(o.program));  // nothing changed the font
}

TEST(FontOverview, WithoutGraphicsItRefusesAsTheDesignScreenDoes) {
    Overview o;
    o.program.shell.graphics_available = false;
    ASSERT_TRUE(o.run("<Enter>"));
    EXPECT_NE(o.session.screen().find("The design screen requires a graphics adaptor."),
              std::string::npos);
}

}  // namespace
