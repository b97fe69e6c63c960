#include "design/font_overview.h"

#include <algorithm>
#include <string>

#include "charstore/character_table.h"
#include "charstore/conversions.h"
#include "charstore/glyph_view.h"
#include "design/command_loop.h"
#include "design/glyph_drawing.h"
#include "design/graphics_screen.h"
#include "design/overview_layout.h"
#include "design/text_preview.h"
#include "history/undo_history.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "toolkit/console_io.h"
#include "toolkit/number_text.h"
#include "state/program.h"

namespace design {

namespace {

constexpr const char* kOverviewHelp = "Enter=Design P=Preview Esc=Codes";

struct Overview {
    Program& program;
    ScreenColours colours;
    OverviewLayout layout;
    int line_height = 0;
    int selected = 0;
    int mouse_x = 0, mouse_y = 0;  // mickeys not yet turned into a move
    uint8_t buttons = 0;           // the mouse buttons at the last poll
};

platform::Graphics& graphics(Overview& o) { return o.program.pc.graphics; }
Clip whole_screen(Overview& o) { return {0, 0, graphics(o).width, graphics(o).height}; }

int cell_x(const OverviewLayout& l, int code) { return l.table_x + (code % 16) * l.cell_width; }
int cell_y(const OverviewLayout& l, int code) { return l.table_y + (code / 16) * l.cell_height; }

// Column labels give the low digit (hexadecimal) or the offset (decimal); row labels
// the code at the row's start, in the base HD chooses.
std::string column_label(const Program& program, int column) {
    if (program.settings.hd != 0) return std::string(1, "0123456789ABCDEF"[column]);
    return std::to_string(column);
}

void largest_glyph(const charstore::CharStore& store, int& width, int& height) {
    width = height = 1;
    for (int code = 0; code < 256; ++code) {
        const charstore::GlyphView glyph = charstore::glyph_view(store, static_cast<uint8_t>(code));
        if (!glyph.present) continue;
        width = std::max<int>(width, glyph.cw);
        height = std::max<int>(height, glyph.ch);
    }
}

void draw_cell(Overview& o, int code) {
    const OverviewLayout& l = o.layout;
    const int x = cell_x(l, code) + 2, y = cell_y(l, code) + 2;
    const Clip box{x, y, l.glyph_width, l.glyph_height};
    fill_rectangle(graphics(o), x, y, l.glyph_width, l.glyph_height, o.colours.background, box);
    const charstore::GlyphView glyph =
        charstore::glyph_view(o.program.chars, static_cast<uint8_t>(code));
    if (glyph.present) {
        draw_glyph(graphics(o), glyph, x, y, l.scale, o.colours.dots, box);
        return;
    }
    // An empty code: a small cross in the middle of its room.
    const int cx = x + l.glyph_width / 2, cy = y + l.glyph_height / 2;
    for (int d = -1; d <= 1; ++d) {
        fill_rectangle(graphics(o), cx + d, cy + d, 1, 1, o.colours.text, box);
        fill_rectangle(graphics(o), cx + d, cy - d, 1, 1, o.colours.text, box);
    }
}

void draw_selection(Overview& o, uint8_t colour) {
    const OverviewLayout& l = o.layout;
    frame_rectangle(graphics(o), cell_x(l, o.selected), cell_y(l, o.selected), l.glyph_width + 4,
                    l.glyph_height + 4, colour, whole_screen(o));
}

// The selected code, its size, and its glyph as large as the panel allows, inside a
// frame that shows its extent even when it has no dots.
void draw_panel(Overview& o) {
    platform::Graphics& g = graphics(o);
    const OverviewLayout& l = o.layout;
    const Clip panel{l.panel_x, l.table_y, l.panel_width, l.panel_y + l.panel_height - l.table_y};
    fill_rectangle(g, panel.x, panel.y, panel.width, panel.height, o.colours.background, panel);
    const auto code = static_cast<uint8_t>(o.selected);
    const charstore::GlyphView glyph = charstore::glyph_view(o.program.chars, code);
    std::string size = "empty";
    if (glyph.present) size = std::to_string(glyph.cw) + "x" + std::to_string(glyph.ch);
    set_colour(g, o.colours.text);
    out_text_xy(g, l.panel_x, l.table_y,
                "Code " + toolkit::code_text(o.program, code) + "  " + size);
    if (!glyph.present || l.panel_width < 3 || l.panel_height < 3) return;
    const int scale =
        std::max(1, std::min((l.panel_width - 2) / glyph.cw, (l.panel_height - 2) / glyph.ch));
    const Clip view{l.panel_x, l.panel_y, l.panel_width, l.panel_height};
    frame_rectangle(g, l.panel_x, l.panel_y, glyph.cw * scale + 2, glyph.ch * scale + 2,
                    o.colours.text, view);
    draw_glyph(g, glyph, l.panel_x + 1, l.panel_y + 1, scale, o.colours.dots, view);
}

void draw_labels(Overview& o) {
    platform::Graphics& g = graphics(o);
    const OverviewLayout& l = o.layout;
    set_colour(g, o.colours.text);
    for (int column = 0; column < 16; ++column) {
        const std::string text = column_label(o.program, column);
        const int x = cell_x(l, column) + 2 + (l.glyph_width - platform::text_width(g, text)) / 2;
        out_text_xy(g, x, 0, text);
    }
    for (int row = 0; row < 16; ++row) {
        const std::string text = toolkit::code_text(o.program, static_cast<uint16_t>(row * 16));
        const int y = cell_y(l, row * 16) + 2 + (l.glyph_height - o.line_height) / 2;
        out_text_xy(g, 0, std::max(y, 0), text);
    }
    out_text_xy(g, 0, g.height - o.line_height, kOverviewHelp);
}

void draw_all(Overview& o) {
    platform::Graphics& g = graphics(o);
    platform::set_viewport(g, 0, 0, g.width - 1, g.height - 1, true);
    fill_rectangle(g, 0, 0, g.width, g.height, o.colours.background, whole_screen(o));
    draw_labels(o);
    for (int code = 0; code < 256; ++code) draw_cell(o, code);
    draw_selection(o, o.colours.highlight);
    draw_panel(o);
}

void move_selection(Overview& o, int dx, int dy) {
    draw_selection(o, o.colours.background);
    const int column = (o.selected % 16 + dx + 16) % 16, row = (o.selected / 16 + dy + 16) % 16;
    o.selected = row * 16 + column;
    draw_selection(o, o.colours.highlight);
    draw_panel(o);
}

// The selected code becomes current; a code without a character gets a blank one in
// the current format (one undo step), as the codes screen's Select does.
void open_selected(Overview& o) {
    Program& program = o.program;
    const auto code = static_cast<uint8_t>(o.selected);
    program.shell.pending_key = platform::scan::kF3;
    if (charstore::select(program, code)) return;
    const history::CharCode touched[] = {program.chars.ws.cc, code};
    history::begin_step(program, touched);
    if (charstore::prepare(program, charstore::ConversionKind::kSameFormat)) {
        program.chars.ws.cc = code;
        charstore::create_blank_character(program);
    }
    history::end_step(program);
}

// Mouse motion moves the selection one cell for every MS mickeys; a left-button press
// opens it. True when the overview is to end.
bool poll_mouse(Overview& o, bool& acted) {
    platform::Mouse& mouse = o.program.pc.mouse;
    acted = false;
    if (!o.program.design.mouse.present) return false;
    int32_t dx = 0, dy = 0;
    platform::mouse_motion(mouse, dx, dy);
    const int step = std::max<int>(1, o.program.settings.ms);
    o.mouse_x += dx;
    o.mouse_y += dy;
    const int cells_x = o.mouse_x / step, cells_y = o.mouse_y / step;
    if (cells_x != 0 || cells_y != 0) {
        o.mouse_x -= cells_x * step;
        o.mouse_y -= cells_y * step;
        move_selection(o, cells_x, cells_y);
        acted = true;
    }
    const uint8_t buttons = platform::mouse_buttons(mouse);
    const bool pressed = (buttons & 1) && !(o.buttons & 1);
    o.buttons = buttons;
    if (pressed) open_selected(o);
    acted = acted || pressed;
    return pressed;
}

// One key: true when the overview is to end.
bool act_on_key(Overview& o, uint8_t key) {
    namespace scan = platform::scan;
    Program& program = o.program;
    if (key == 0) {
        const uint8_t code = platform::read_key(program.pc);
        switch (code) {
            case scan::kLeft: move_selection(o, -1, 0); return false;
            case scan::kRight: move_selection(o, 1, 0); return false;
            case scan::kUp: move_selection(o, 0, -1); return false;
            case scan::kDown: move_selection(o, 0, 1); return false;
            default:
                if (code < scan::kF1 || code > scan::kF10) return false;
                program.shell.pending_key = code;
                return true;
        }
    }
    if (key == platform::kEnter) {
        open_selected(o);
        return true;
    }
    if (key == platform::kEsc) {
        program.shell.pending_key = scan::kF2;
        return true;
    }
    if (key == 'P' || key == 'p') {
        if (text_preview(program)) return true;
        o.colours = apply_screen_colours(program);
        draw_all(o);
    }
    return false;
}

}  // namespace

void font_overview(Program& program) {
    if (!open_graphics_screen(program)) return;
    Overview o{program, apply_screen_colours(program), {}};
    platform::Graphics& g = program.pc.graphics;
    o.line_height = platform::text_height(g, "0");
    int max_cw = 1, max_ch = 1;
    largest_glyph(program.chars, max_cw, max_ch);
    const int label_width = platform::text_width(g, toolkit::code_text(program, 240) + " ");
    o.layout = overview_layout(g.width, g.height, max_cw, max_ch, label_width, o.line_height);
    o.selected = program.chars.ws.cc;
    int32_t dx = 0, dy = 0;
    platform::mouse_motion(program.pc.mouse, dx, dy);  // motion from before does not count
    o.buttons = platform::mouse_buttons(program.pc.mouse);
    draw_all(o);
    for (;;) {
        if (platform::key_waiting(program.pc)) {
            if (act_on_key(o, platform::read_key(program.pc))) break;
            continue;
        }
        bool acted = false;
        if (poll_mouse(o, acted)) break;
        if (!acted) platform::wait_for_input(program.pc, kIdleWaitMilliseconds);
    }
    close_graphics_screen(program);
}

}  // namespace design
