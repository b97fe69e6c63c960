#include "design/grid_drawing.h"

#include <algorithm>

#include "charstore/dot_layout.h"
#include "design/cursor_home.h"
#include "shell/program.h"

namespace design {

namespace {

bool showing(const Program& program) { return program.shell.design_screen_active; }

uint8_t pin_colour(const Program& program) { return static_cast<uint8_t>(program.settings.q1); }

int pin_x(const DesignState& d, int c) { return c * d.cell_width + d.pin_offset; }
int pin_y(const DesignState& d, int r) { return r * d.cell_height + d.pin_offset; }

void put_pin(Program& program, int c, int r) {
    const DesignState& d = program.design;
    put_pixel(program.pc.graphics, pin_x(d, c), pin_y(d, r), pin_colour(program));
}

bool dot_set(const Program& program, int c, int r) {
    const DesignState& d = program.design;
    return charstore::read_dot(program.chars, static_cast<uint16_t>(d.origin_column + c),
                               static_cast<uint16_t>(d.origin_row + r)) != 0;
}

// Grid viewport already set.
void put_dot(Program& program, int c, int r) {
    const DesignState& d = program.design;
    put_image(program.pc.graphics, c * d.cell_width, r * d.cell_height, d.dot_image,
              platform::PutMode::kOr);
    put_pin(program, c, r);
}

// The frame sides along the character's edges that the window shows.
void draw_frame(Program& program) {
    const DesignState& d = program.design;
    const charstore::WorkingSet& ws = program.chars.ws;
    platform::Graphics& g = program.pc.graphics;
    const int right = d.left + d.image_width + (d.visible_columns - 1) * d.cell_width;
    const int bottom = d.top + d.image_height + (d.visible_rows - 1) * d.cell_height;
    set_colour(g, pin_colour(program));
    if (d.origin_column == 0) line(g, d.left - 1, d.top - 1, d.left - 1, bottom);
    if (d.origin_row == 0) line(g, d.left - 1, d.top - 1, right, d.top - 1);
    if (d.origin_column + d.visible_columns == ws.cw) line(g, right, d.top - 1, right, bottom);
    if (d.origin_row + d.visible_rows == ws.ch) line(g, d.left - 1, bottom, right, bottom);
}

// Two extra pixels beside every pin of the baseline: left and right of the pins of
// row TO in portrait, above and below the pins of column -LO in landscape.
void draw_baseline_mark(Program& program) {
    const DesignState& d = program.design;
    const charstore::WorkingSet& ws = program.chars.ws;
    platform::Graphics& g = program.pc.graphics;
    const uint8_t colour = pin_colour(program);
    if (!landscape(program)) {
        int r = static_cast<int>(ws.to) - d.origin_row;
        if (r < 0 || r >= d.visible_rows) return;
        for (int c = 0; c < d.visible_columns; ++c) {
            put_pixel(g, pin_x(d, c) - 1, pin_y(d, r), colour);
            put_pixel(g, pin_x(d, c) + 1, pin_y(d, r), colour);
        }
    } else {
        int c = -static_cast<int>(ws.lo) - d.origin_column;
        if (c < 0 || c >= d.visible_columns) return;
        for (int r = 0; r < d.visible_rows; ++r) {
            put_pixel(g, pin_x(d, c), pin_y(d, r) - 1, colour);
            put_pixel(g, pin_x(d, c), pin_y(d, r) + 1, colour);
        }
    }
}

}  // namespace

void set_grid_viewport(Program& program) {
    const DesignState& d = program.design;
    set_viewport(program.pc.graphics, d.left, d.top, d.geometry.width - 1, d.geometry.height - 1,
                 true);
}

void set_screen_viewport(Program& program) {
    const ScreenGeometry& geo = program.design.geometry;
    set_viewport(program.pc.graphics, 0, 0, geo.max_x, geo.max_y, true);
}

void clear_drawing_area(Program& program) {
    if (!showing(program)) return;
    const DesignState& d = program.design;
    set_screen_viewport(program);
    bar(program.pc.graphics, d.left - 1, d.top - 1, d.geometry.width - 1, d.geometry.height - 1);
    set_grid_viewport(program);
}

void full_redraw(Program& program) {
    if (!showing(program)) return;
    DesignState& d = program.design;
    clear_drawing_area(program);
    set_screen_viewport(program);
    draw_frame(program);

    set_grid_viewport(program);
    for (int r = 0; r < d.visible_rows; ++r)
        for (int c = 0; c < d.visible_columns; ++c) put_pin(program, c, r);
    draw_baseline_mark(program);

    return_into_window(program);
    for (int r = 0; r < d.visible_rows; ++r)
        for (int c = 0; c < d.visible_columns; ++c)
            if (dot_set(program, c, r)) put_dot(program, c, r);
    show_cursor(program);
}

void draw_one_dot(Program& program, int c, int r) {
    if (!showing(program)) return;
    set_grid_viewport(program);
    put_dot(program, c, r);
}

void erase_one_dot(Program& program, int c, int r) {
    if (!showing(program)) return;
    const DesignState& d = program.design;
    const charstore::WorkingSet& ws = program.chars.ws;
    set_grid_viewport(program);
    put_image(program.pc.graphics, c * d.cell_width, r * d.cell_height, d.blank_image,
              platform::PutMode::kCopy);
    if (ws.xd <= 1 && ws.yd <= 1) {
        put_pin(program, c, r);
        return;
    }
    // Neighbours whose images reach into this cell, and those this blank image covered.
    const int reach_x = std::max(ws.xd - 1, 0), reach_y = std::max(ws.yd - 1, 0);
    const int i_from = std::max(c - reach_x, 0), i_to = std::min(c + reach_x, d.visible_columns - 1);
    const int j_from = std::max(r - reach_y, 0), j_to = std::min(r + reach_y, d.visible_rows - 1);
    for (int j = j_from; j <= j_to; ++j)
        for (int i = i_from; i <= i_to; ++i) {
            if (dot_set(program, i, j)) put_dot(program, i, j);
            put_pin(program, i, j);
        }
}

void hide_cursor(Program& program) {
    if (!showing(program)) return;
    const DesignState& d = program.design;
    set_grid_viewport(program);
    put_image(program.pc.graphics, d.cursor_pixel_x, d.cursor_pixel_y, d.cursor_image,
              platform::PutMode::kXor);
}

void show_cursor(Program& program) {
    DesignState& d = program.design;
    d.cursor_pixel_x = d.cursor_column * d.cell_width;
    d.cursor_pixel_y = d.cursor_row * d.cell_height;
    if (!showing(program)) return;
    set_grid_viewport(program);
    put_image(program.pc.graphics, d.cursor_pixel_x, d.cursor_pixel_y, d.cursor_image,
              platform::PutMode::kXor);
}

}  // namespace design
