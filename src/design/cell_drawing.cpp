#include "design/cell_drawing.h"

namespace design {

namespace {

bool inside(const Clip& clip, int x, int y) {
    return x >= clip.x && y >= clip.y && x < clip.x + clip.width && y < clip.y + clip.height;
}

}  // namespace

uint8_t half_block(bool top, bool bottom) {
    if (top && bottom) return kFullBlock;
    if (top) return kUpperHalf;
    if (bottom) return kLowerHalf;
    return ' ';
}

void draw_half_blocks(platform::Graphics& g, const DotAt& dot, int width, int height, int x, int y,
                      uint8_t colour, const Clip& clip) {
    for (int row = 0; row * 2 < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (!inside(clip, x + column, y + row)) continue;
            const bool top = dot(column, row * 2);
            const bool bottom = row * 2 + 1 < height && dot(column, row * 2 + 1);
            platform::put_cell(g, x + column, y + row, half_block(top, bottom), colour);
        }
    }
}

void blank_cells(platform::Graphics& g, int x, int y, int width, int height, const Clip& clip) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            if (inside(clip, column, row)) platform::put_cell(g, column, row, ' ', 0);
}

}  // namespace design
