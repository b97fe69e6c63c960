#include "state/screen_geometry.h"

#include <array>

#include "platform/graphics.h"
#include "state/program.h"

namespace design {

static_assert(kTextAdaptor == platform::adaptor::kText);

namespace {

struct GeometryRow {
    int16_t qp;
    bool mono;
    uint16_t text_mode;
    int magnification;
    int max_x, max_y;
    bool palette_selectable;
    int max_colour;
};

// One row per adaptor number 1 to 10. W and H follow from the maximum x and y:
// the information panel takes 143 pixels on the right, the help line 16 at the
// bottom (CGA's are set apart: its four-colour screen is only 320 pixels wide).
constexpr std::array<GeometryRow, 10> kTable = {{
    {3, false, 3, 4, 319, 199, true, 3},     // CGA
    {5, true, 3, 6, 639, 479, false, 0},     // MCGA
    {1, false, 3, 6, 639, 349, false, 15},   // EGA
    {1, false, 3, 6, 639, 349, false, 3},    // EGA64
    {3, true, 7, 6, 639, 349, false, 0},     // EGAMono
    {0, false, 3, 6, 639, 479, false, 255},  // IBM8514
    {0, true, 7, 6, 719, 347, false, 0},     // HercMono
    {5, true, 3, 6, 639, 399, false, 0},     // ATT400
    {2, false, 3, 6, 639, 479, false, 15},   // VGA
    {0, true, 3, 6, 719, 349, false, 0},     // PC3270
}};

constexpr int kCgaAdaptor = 1;
constexpr int16_t kCgaTwoColourMode = 4;

ScreenGeometry from_row(const GeometryRow& row) {
    ScreenGeometry g;
    g.qp = row.qp;
    g.monochrome = row.mono;
    g.menu_text_mode = row.text_mode;
    g.magnification = row.magnification;
    g.max_x = row.max_x;
    g.max_y = row.max_y;
    g.width = row.max_x - 143;
    g.height = row.max_y - 16;
    g.palette_selectable = row.palette_selectable;
    g.max_colour = row.max_colour;
    return g;
}

constexpr std::array<const char*, 10> kAdaptorNames = {
    "CGA", "MCGA", "EGA", "EGA64", "EGAMono", "IBM8514", "HercMono", "ATT400", "VGA", "PC3270"};

constexpr int kPanelColumns = 16;  // labels and values of up to 12 characters, menus

}  // namespace

const char* adaptor_name(int ga) {
    if (ga == kTextAdaptor) return "TEXT";
    if (ga < 1 || ga > static_cast<int>(kAdaptorNames.size())) return "NONE";
    return kAdaptorNames[static_cast<size_t>(ga - 1)];
}

ScreenGeometry text_geometry(int columns, int rows) {
    ScreenGeometry g;
    g.qp = 0;
    g.monochrome = false;
    g.menu_text_mode = 3;
    g.max_x = columns - 1;
    g.max_y = rows - 1;
    g.width = columns - kPanelColumns;
    g.height = rows - 1;
    g.palette_selectable = false;
    g.max_colour = 15;
    g.cells = true;
    return g;
}

std::optional<ScreenGeometry> geometry_for_adaptor(int ga, int columns, int rows) {
    if (ga == kTextAdaptor) return text_geometry(columns, rows);
    if (ga < 1 || ga > static_cast<int>(kTable.size())) return std::nullopt;
    if (ga == kCgaAdaptor) return cga_geometry(kTable[0].qp);
    return from_row(kTable[static_cast<size_t>(ga - 1)]);
}

ScreenGeometry cga_geometry(int16_t qp) {
    ScreenGeometry g = from_row(kTable[0]);
    g.qp = qp;
    g.width = 248;
    g.height = 189;
    if (qp == kCgaTwoColourMode) {
        g.monochrome = true;
        g.max_x = 639;
        g.width = 568;
        g.max_colour = 0;
    }
    return g;
}

void select_screen_geometry(Program& program, int ga) {
    const platform::Graphics& screen = program.pc.graphics;
    std::optional<ScreenGeometry> geometry =
        geometry_for_adaptor(ga, screen.text_columns, screen.text_rows);
    if (!geometry) {
        program.shell.graphics_available = false;
        return;
    }
    program.design.geometry = *geometry;
    program.settings.qp = geometry->qp;
    program.shell.menu_text_mode = geometry->menu_text_mode;
}

}  // namespace design
