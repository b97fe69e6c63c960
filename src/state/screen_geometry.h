#pragma once
// The graphics screen's geometry for each adaptor: the design screen's mode, sizes
// and colours, and the text mode of the menus.
#include <cstdint>
#include <optional>

struct Program;

namespace design {

struct ScreenGeometry {
    int16_t qp = 0;           // graphics mode number
    bool monochrome = false;
    uint16_t menu_text_mode = 3;
    int magnification = 6;    // panel text: 4 (line pitch 8) or 6 (line pitch 14)
    int max_x = 639, max_y = 479;
    int width = 496, height = 463;  // drawing area W and H in pixels
    bool palette_selectable = false;
    int max_colour = 15;
    int line_pitch() const { return magnification == 4 ? 8 : 14; }
};

// The geometry of an adaptor of the table (1 to 10), or nothing for any other number.
std::optional<ScreenGeometry> geometry_for_adaptor(int ga);
// The CGA geometry for a palette choice: QP 0-3 four colours, 4 two colours.
ScreenGeometry cga_geometry(int16_t qp);

// The adaptor's name as the parameter pages show it: "CGA" ... "PC3270", else "NONE".
const char* adaptor_name(int ga);

// For an adaptor of the table sets its geometry (and QP and the menu text mode) and
// leaves graphics available alone; for any other GA sets graphics available to false
// and changes nothing else.
void select_screen_geometry(Program& program, int ga);

}  // namespace design
