#pragma once
// The graphics screen's geometry for each adaptor: the design screen's mode, sizes
// and colours, and the text mode of the menus.
#include <cstdint>
#include <optional>

struct Program;

namespace design {

struct ScreenGeometry {
    int16_t qp = 0;  // graphics mode number
    bool monochrome = false;
    uint16_t menu_text_mode = 3;
    int magnification = 6;  // panel text: 4 (line pitch 8) or 6 (line pitch 14)
    int max_x = 639, max_y = 479;
    int width = 496, height = 463;  // drawing area W and H in pixels
    bool palette_selectable = false;
    int max_colour = 15;
    // The text adaptor: sizes are in character cells, a panel line is one row.
    bool cells = false;
    int line_pitch() const { return cells ? 1 : magnification == 4 ? 8 : 14; }
};

// The text adaptor's number, apart from the graphics adaptors 1 to 10.
inline constexpr int kTextAdaptor = 20;

// The geometry of an adaptor of the table (1 to 10, and 20 the text adaptor on a
// screen of columns x rows cells), or nothing for any other number.
std::optional<ScreenGeometry> geometry_for_adaptor(int ga, int columns = 80, int rows = 25);
// The text adaptor's geometry: the panel takes the 16 rightmost columns, the help
// line the bottom row.
ScreenGeometry text_geometry(int columns, int rows);
// The CGA geometry for a palette choice: QP 0-3 four colours, 4 two colours.
ScreenGeometry cga_geometry(int16_t qp);

// The adaptor's name as the parameter pages show it: "CGA" ... "PC3270", "TEXT", else
// "NONE".
const char* adaptor_name(int ga);

// For an adaptor of the table sets its geometry (and QP and the menu text mode) and
// leaves graphics available alone; for any other GA sets graphics available to false
// and changes nothing else.
void select_screen_geometry(Program& program, int ga);

}  // namespace design
