#include "design/overview_layout.h"

#include <algorithm>

namespace design {

OverviewLayout overview_layout(int screen_width, int screen_height, int max_cw, int max_ch,
                               int label_width, int line_height) {
    OverviewLayout layout;
    max_cw = std::max(max_cw, 1);
    max_ch = std::max(max_ch, 1);
    layout.table_x = label_width + kCellGap;
    layout.table_y = line_height + kCellGap;
    // Three fifths of the width, or all of it when the glyphs do not fit there at 1:1
    // (the magnified view then gets what is left).
    int table_room_w = screen_width * 3 / 5 - layout.table_x;
    if (table_room_w / 16 - kCellGap < max_cw)
        table_room_w = screen_width - layout.table_x - kCellGap;
    const int table_room_h = screen_height - layout.table_y - line_height - kCellGap;
    const int room_w = std::max(1, table_room_w / 16 - kCellGap);
    const int room_h = std::max(1, table_room_h / 16 - kCellGap);
    layout.scale = std::max(1, std::min(room_w / max_cw, room_h / max_ch));
    layout.glyph_width = std::min(max_cw * layout.scale, room_w);
    layout.glyph_height = std::min(max_ch * layout.scale, room_h);
    layout.cell_width = layout.glyph_width + kCellGap;
    layout.cell_height = layout.glyph_height + kCellGap;

    layout.panel_x = std::min(screen_width, layout.table_x + 16 * layout.cell_width + 2 * kCellGap);
    layout.panel_y = layout.table_y + 2 * line_height;
    layout.panel_width = std::max(0, screen_width - layout.panel_x - kCellGap);
    layout.panel_height = std::max(0, screen_height - layout.panel_y - line_height - kCellGap);
    return layout;
}

}  // namespace design
