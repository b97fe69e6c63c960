#pragma once
// A Program on a bare emulated PC with the design screen open on one adaptor, for
// tests that look at the framebuffer.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/machine.h"
#include "state/program.h"

namespace designtest {

struct CharacterSpec {
    uint16_t cw = 16, ch = 16;
    uint8_t xd = 1, yd = 1;
    uint8_t orientation = 0;
    int16_t to = 15, lo = 0;
};

class DrawingFixture {
public:
    DrawingFixture();
    Program& program() { return *program_; }
    platform::Graphics& graphics() { return pc_.graphics; }
    design::DesignState& design() { return program_->design; }

    // A blank current character of this format.
    void make_character(const CharacterSpec& spec);
    // Selects the adaptor's geometry and opens the design screen on it as the entry
    // does: graphics, sizing and images, the opening panel, cursor home, full redraw.
    void open(int ga, int16_t qp = -1);
    // Sets dots of the current character without drawing them.
    void set_dots(const std::vector<std::pair<int, int>>& dots);

    // Screen pixel (absolute coordinates).
    uint8_t pixel(int x, int y) const;
    // Screen position of window position (c, r)'s pin.
    int pin_x(int c) const;
    int pin_y(int r) const;

private:
    platform::Machine pc_;
    std::unique_ptr<Program> program_;
};

}  // namespace designtest
