#pragma once
// A Program prepared as start-up leaves it for the design screen (VGA unless the
// settings say otherwise, graphics available, the mouse detected), with a current
// character made from a picture ('#' set, '.' clear, one text per row), and two ways
// of typing design screen keys: through the showing screen, or as command steps with
// the screen not showing (as a design macro runs).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/program.h"
#include "support/harness.h"

namespace commandtest {

using Picture = std::vector<std::string>;

struct CharacterShape {
    uint8_t code = 0;
    int16_t to = 0, lo = 0;
    uint8_t orientation = 0;
    uint8_t df = 1;
};

// Command steps on plain keys with the screen showing or not, as a design macro runs
// them: the keys go into the key queue, and after each step Write mode sets the dot
// under the cursor and Erase mode clears it (inside the character), and a one-shot
// mode returns to Neutral.
void type_steps(Program& program, std::string_view keys);

class CommandFixture {
public:
    explicit CommandFixture(testsupport::SessionSettings settings = {});

    Program& program() { return session_.program(); }
    testsupport::Session& session() { return session_; }
    design::DesignState& design() { return program().design; }
    charstore::WorkingSet& ws() { return program().chars.ws; }

    // A character of the picture's size at shape.code, made current, its drawing state
    // sized as the screen would size it (window at the top left corner).
    void make_character(const Picture& picture, CharacterShape shape = {});
    // A blank character w x h.
    void make_blank(uint16_t w, uint16_t h, CharacterShape shape = {});
    Picture picture();

    void set_cursor(int column, int row);
    int32_t cursor_x() { return program().design.cursor_column + program().design.origin_column; }
    int32_t cursor_y() { return program().design.cursor_row + program().design.origin_row; }

    // The design screen entry (F3) with these keys in the --keys-text notation; true
    // when the screen returned before the script ran out.
    bool run_screen(std::string_view keys);
    // Command steps on plain keys with the screen not showing, in the window as it
    // stands, writing and erasing under the cursor as a design macro does.
    void steps(std::string_view keys);

private:
    testsupport::Session session_;
};

}  // namespace commandtest
