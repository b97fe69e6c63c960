#pragma once
// Where the font overview puts its 16 x 16 table of glyphs and the magnified view of
// the selected one: a pure computation from the screen size, the largest glyph and
// the text sizes, tested from a table.
namespace design {

struct OverviewLayout {
    int scale = 1;  // the table's glyphs are magnified this much
    int cell_width = 0, cell_height = 0;
    int glyph_width = 0, glyph_height = 0;  // the room for a glyph inside its cell
    int table_x = 0, table_y = 0;           // the top left of the cell of code 0
    int panel_x = 0, panel_y = 0, panel_width = 0, panel_height = 0;  // the magnified view
};

// A cell is the glyph's room and a 3-pixel gap that holds the selection frame.
inline constexpr int kCellGap = 3;

// screen_width x screen_height pixels; the largest glyph is max_cw x max_ch dots (at
// least 1 each); label_width is the width of the widest row label, line_height the
// text line's height. The table takes the left three fifths (the whole width when the
// glyphs do not fit there at 1:1) below a line of column labels and above the help
// line; glyphs larger than a cell are cut at its edge.
OverviewLayout overview_layout(int screen_width, int screen_height, int max_cw, int max_ch,
                               int label_width, int line_height);

}  // namespace design
