#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "platform/stroke_font.h"

namespace platform {
namespace {

// The fixed colours of entries 1-3 of the four CGA palettes.
constexpr uint8_t kCgaPalettes[4][3] = {
    {10, 12, 14},  // light green, light red, yellow
    {11, 13, 15},  // light cyan, light magenta, white
    {2, 4, 6},     // green, red, brown
    {3, 5, 7},     // cyan, magenta, light grey
};

ModeInfo cga_four(int palette) { return {320, 200, 4, false, palette}; }
ModeInfo mono(int width, int height) { return {width, height, 2, true, -1}; }
ModeInfo colour16(int width, int height) { return {width, height, 16, false, -1}; }
ModeInfo text_cells() { return {kMinTextColumns, kMinTextRows, 16, false, -1, true}; }

constexpr CellGlyph kBlankGlyph = ' ';

// The mode of an adaptor that the design screen uses (its geometry's QP).
int design_mode(int adaptor) {
    switch (adaptor) {
        case adaptor::kCga: return 3;
        case adaptor::kMcga: return 5;
        case adaptor::kEga:
        case adaptor::kEga64: return 1;
        case adaptor::kEgaMono: return 3;
        case adaptor::kAtt400: return 5;
        case adaptor::kVga: return 2;
        default: return 0;
    }
}

bool known_mode(const ModeInfo& m) { return m.width > 0; }

ModeInfo lookup(int a, int mode) {
    switch (a) {
        case adaptor::kCga:
            if (mode >= 0 && mode <= 3) return cga_four(mode);
            if (mode == 4) return mono(640, 200);
            break;
        case adaptor::kMcga:
        case adaptor::kAtt400:
            if (mode >= 0 && mode <= 3) return cga_four(mode);
            if (mode == 4) return mono(640, 200);
            if (mode == 5) return mono(640, a == adaptor::kMcga ? 480 : 400);
            break;
        case adaptor::kEga:
            if (mode == 0) return colour16(640, 200);
            if (mode == 1) return colour16(640, 350);
            break;
        case adaptor::kEga64:
            if (mode == 0) return colour16(640, 200);
            if (mode == 1) return {640, 350, 4, false, -1};
            break;
        case adaptor::kEgaMono:
            if (mode == 3) return mono(640, 350);
            break;
        case adaptor::kIbm8514:
            if (mode == 0) return {640, 480, 256, false, -1};
            if (mode == 1) return {1024, 768, 256, false, -1};
            break;
        case adaptor::kHercMono:
            if (mode == 0) return mono(720, 348);
            break;
        case adaptor::kVga:
            if (mode == 0) return colour16(640, 200);
            if (mode == 1) return colour16(640, 350);
            if (mode == 2) return colour16(640, 480);
            break;
        case adaptor::kPc3270:
            if (mode == 0) return mono(720, 350);
            break;
        case adaptor::kText:
            if (mode == 0) return text_cells();
            break;
        default: break;
    }
    return {};
}

uint8_t pixel_mask(const Graphics& g) {
    return g.colours >= 256 ? 0xFF : static_cast<uint8_t>(std::max(g.colours, 1) - 1);
}

// The drawable rectangle in screen coordinates: the viewport when clipping, else the
// screen; always within the screen. Empty when x1 > x2.
struct Rect {
    int x1, y1, x2, y2;
};

Rect screen_rect(const Graphics& g) { return {0, 0, g.width - 1, g.height - 1}; }

Rect clip_rect(const Graphics& g) {
    Rect r = screen_rect(g);
    if (g.viewport.clip) {
        r.x1 = std::max(r.x1, g.viewport.x1);
        r.y1 = std::max(r.y1, g.viewport.y1);
        r.x2 = std::min(r.x2, g.viewport.x2);
        r.y2 = std::min(r.y2, g.viewport.y2);
    }
    return r;
}

Rect intersect(Rect a, Rect b) {
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

// Fills a screen rectangle, already within the screen, with a pixel value; the text
// adaptor's cells there become blanks.
void fill(Graphics& g, Rect r, uint8_t value) {
    for (int y = r.y1; y <= r.y2; ++y) {
        const ptrdiff_t start = static_cast<ptrdiff_t>(y) * g.width;
        std::fill(g.pixels.begin() + start + r.x1, g.pixels.begin() + start + r.x2 + 1, value);
        if (g.cells)
            std::fill(g.glyphs.begin() + start + r.x1, g.glyphs.begin() + start + r.x2 + 1,
                      kBlankGlyph);
    }
}

bool inside(const Rect& r, int x, int y) {
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

// Plots a screen-coordinate pixel within the clip rectangle.
void plot(Graphics& g, const Rect& clip, int sx, int sy, uint8_t value) {
    if (sx < clip.x1 || sx > clip.x2 || sy < clip.y1 || sy > clip.y2) return;
    g.pixels[static_cast<size_t>(sy) * g.width + sx] = value;
}

// A solid one-pixel line between screen coordinates (Bresenham, both ends drawn).
void bresenham(Graphics& g, const Rect& clip, int x1, int y1, int x2, int y2, uint8_t value) {
    long dx = std::labs(static_cast<long>(x2) - x1), dy = -std::labs(static_cast<long>(y2) - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        plot(g, clip, x, y, value);
        if (x == x2 && y == y2) break;
        long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Cuts the segment to the rectangle grown by a margin (Liang-Barsky); false when
// nothing of it is left.
bool cut_segment(double& x1, double& y1, double& x2, double& y2, const Rect& r, double margin) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - (r.x1 - margin), (r.x2 + margin) - x1, y1 - (r.y1 - margin),
                         (r.y2 + margin) - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

// Lines within a screen's reach are drawn exactly; a line with an end far outside
// is first cut to the neighbourhood of the clip rectangle, so that its cost stays
// that of the pixels that can show.
void draw_line(Graphics& g, const Rect& clip, int x1, int y1, int x2, int y2, uint8_t value) {
    if (clip.x1 > clip.x2 || clip.y1 > clip.y2) return;
    constexpr int kReach = 4096;
    auto near = [](int v) { return v > -kReach && v < kReach; };
    if (near(x1) && near(y1) && near(x2) && near(y2)) {
        bresenham(g, clip, x1, y1, x2, y2, value);
        return;
    }
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!cut_segment(ax, ay, bx, by, clip, 2.0)) return;
    bresenham(g, clip, static_cast<int>(std::lround(ax)), static_cast<int>(std::lround(ay)),
              static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by)), value);
}

// Viewport-relative to screen coordinates, without overflow for any int input.
int to_screen(int origin, int v) {
    long s = static_cast<long>(origin) + v;
    return static_cast<int>(std::clamp(s, -0x40000000L, 0x40000000L));
}

}  // namespace

ModeInfo mode_info(int a, int mode) {
    ModeInfo m = lookup(a, mode);
    if (!known_mode(m)) m = lookup(a, design_mode(a));
    return m;
}

void offer_text_screen_size(Graphics& g, int columns, int rows) {
    columns = std::max(columns, kMinTextColumns);
    rows = std::max(rows, kMinTextRows);
    if (columns == g.text_columns && rows == g.text_rows) return;
    g.text_columns = columns;
    g.text_rows = rows;
    if (g.open && g.cells) g.size_changed = true;
}

void open_graphics(Graphics& g, int a, int mode) {
    ModeInfo m = mode_info(a, mode);
    if (m.cells) {
        m.width = g.text_columns;
        m.height = g.text_rows;
    }
    g.dirty = true;
    if (!known_mode(m)) {
        close_graphics(g);
        return;
    }
    g.open = true;
    g.adaptor = a;
    g.mode = lookup(a, mode).width > 0 ? mode : design_mode(a);
    g.width = m.width;
    g.height = m.height;
    g.monochrome = m.monochrome;
    g.colours = m.colours;
    g.cga_palette = m.cga_palette;
    g.pixels.assign(static_cast<size_t>(m.width) * m.height, 0);
    g.cells = m.cells;
    g.size_changed = false;
    g.cursor_cell_x = g.cursor_cell_y = -1;
    g.design_cursor = {};
    if (m.cells)
        g.glyphs.assign(g.pixels.size(), kBlankGlyph);
    else
        g.glyphs.clear();
    g.palette = {};
    if (m.colours == 2) {
        g.palette[1] = 15;
    } else if (m.cga_palette >= 0) {
        for (int i = 0; i < 3; ++i) g.palette[i + 1] = kCgaPalettes[m.cga_palette][i];
    } else {
        for (int i = 0; i < 16; ++i) g.palette[i] = static_cast<uint8_t>(i);
    }
    g.viewport = {0, 0, m.width - 1, m.height - 1, true};
    g.colour = static_cast<uint8_t>(m.colours - 1);
}

void close_graphics(Graphics& g) {
    g.open = false;
    g.adaptor = adaptor::kNone;
    g.width = g.height = 0;
    g.colours = 0;
    g.monochrome = false;
    g.cga_palette = -1;
    g.pixels.clear();
    g.pixels.shrink_to_fit();
    g.cells = false;
    g.size_changed = false;
    g.glyphs.clear();
    g.glyphs.shrink_to_fit();
    g.viewport = {};
    g.dirty = true;
}

void set_viewport(Graphics& g, int x1, int y1, int x2, int y2, bool clip) {
    if (x1 < 0 || y1 < 0 || x2 >= g.width || y2 >= g.height || x1 > x2 || y1 > y2) return;
    g.viewport = {x1, y1, x2, y2, clip};
}

void clear_viewport(Graphics& g) {
    Rect r =
        intersect(screen_rect(g), {g.viewport.x1, g.viewport.y1, g.viewport.x2, g.viewport.y2});
    if (r.x1 <= r.x2 && r.y1 <= r.y2) fill(g, r, 0);
    if (inside(r, g.design_cursor.x, g.design_cursor.y)) g.design_cursor = {};
    g.dirty = true;
}

void put_pixel(Graphics& g, int x, int y, uint8_t colour) {
    plot(g, clip_rect(g), to_screen(g.viewport.x1, x), to_screen(g.viewport.y1, y),
         colour & pixel_mask(g));
    g.dirty = true;
}

uint8_t get_pixel(const Graphics& g, int x, int y) {
    int sx = to_screen(g.viewport.x1, x), sy = to_screen(g.viewport.y1, y);
    if (sx < 0 || sy < 0 || sx >= g.width || sy >= g.height) return 0;
    return g.pixels[static_cast<size_t>(sy) * g.width + sx];
}

void line(Graphics& g, int x1, int y1, int x2, int y2) {
    draw_line(g, clip_rect(g), to_screen(g.viewport.x1, x1), to_screen(g.viewport.y1, y1),
              to_screen(g.viewport.x1, x2), to_screen(g.viewport.y1, y2), g.colour & pixel_mask(g));
    g.dirty = true;
}

void bar(Graphics& g, int x1, int y1, int x2, int y2) {
    int ax = to_screen(g.viewport.x1, std::min(x1, x2));
    int bx = to_screen(g.viewport.x1, std::max(x1, x2));
    int ay = to_screen(g.viewport.y1, std::min(y1, y2));
    int by = to_screen(g.viewport.y1, std::max(y1, y2));
    Rect r = intersect(clip_rect(g), {ax, ay, bx, by});
    if (r.x1 <= r.x2 && r.y1 <= r.y2) fill(g, r, 0);
    g.dirty = true;
}

void get_image(const Graphics& g, int x1, int y1, int x2, int y2, Image& image) {
    int ax = to_screen(g.viewport.x1, std::min(x1, x2));
    int ay = to_screen(g.viewport.y1, std::min(y1, y2));
    long w = static_cast<long>(std::max(x1, x2)) - std::min(x1, x2) + 1;
    long h = static_cast<long>(std::max(y1, y2)) - std::min(y1, y2) + 1;
    image.width = static_cast<int>(std::min<long>(w, g.width));
    image.height = static_cast<int>(std::min<long>(h, g.height));
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
    for (int j = 0; j < image.height; ++j) {
        int sy = ay + j;
        if (sy < 0 || sy >= g.height) continue;
        for (int i = 0; i < image.width; ++i) {
            int sx = ax + i;
            if (sx < 0 || sx >= g.width) continue;
            image.pixels[static_cast<size_t>(j) * image.width + i] =
                g.pixels[static_cast<size_t>(sy) * g.width + sx];
        }
    }
}

void put_image(Graphics& g, int x, int y, const Image& image, PutMode mode) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height)
        return;
    int sx = to_screen(g.viewport.x1, x), sy = to_screen(g.viewport.y1, y);
    Rect r = intersect(clip_rect(g),
                       {sx, sy, to_screen(sx, image.width - 1), to_screen(sy, image.height - 1)});
    g.dirty = true;
    if (r.x1 > r.x2 || r.y1 > r.y2) return;
    const uint8_t mask = pixel_mask(g);
    const int n = r.x2 - r.x1 + 1;
    for (int py = r.y1; py <= r.y2; ++py) {
        const uint8_t* src =
            image.pixels.data() + static_cast<size_t>(py - sy) * image.width + (r.x1 - sx);
        uint8_t* dst = g.pixels.data() + static_cast<size_t>(py) * g.width + r.x1;
        switch (mode) {
            case PutMode::kCopy:
                for (int i = 0; i < n; ++i) dst[i] = src[i] & mask;
                break;
            case PutMode::kXor:
                for (int i = 0; i < n; ++i) dst[i] ^= src[i] & mask;
                break;
            case PutMode::kOr:
                for (int i = 0; i < n; ++i) dst[i] |= src[i] & mask;
                break;
        }
    }
}

void set_palette(Graphics& g, int entry, uint8_t colour) {
    if (!g.open) return;
    bool settable = false;
    if (g.colours == 2)
        settable = entry == 1;
    else if (g.cga_palette >= 0)
        settable = entry == 0;
    else
        settable = entry >= 0 && entry < std::min(g.colours, 16);
    if (!settable) return;
    g.palette[static_cast<size_t>(entry)] = colour & 15;
    g.dirty = true;
}

void set_colour(Graphics& g, uint8_t colour) { g.colour = colour; }

void set_text_magnification(Graphics& g, int magnification) {
    if (magnification >= 4 && magnification <= 10) g.text_magnification = magnification;
}

int text_width(const Graphics& g, std::string_view text) {
    if (g.cells) return static_cast<int>(text.size());
    int units = 0;
    for (char c : text) units += glyph_strokes(static_cast<uint8_t>(c)).advance;
    return stroke_pixels(units, g.text_magnification);
}

int text_height(const Graphics& g, std::string_view) {
    if (g.cells) return 1;
    return stroke_pixels(kStrokeBottomUnit, g.text_magnification);
}

void out_text_xy(Graphics& g, int x, int y, std::string_view text) {
    if (g.cells) {
        for (size_t i = 0; i < text.size(); ++i)
            put_cell(g, to_screen(x, static_cast<int>(std::min<size_t>(i, 0x10000))), y,
                     static_cast<uint8_t>(text[i]), g.colour);
        g.dirty = true;
        return;
    }
    const int m = g.text_magnification;
    const int dot = stroke_dot_size(m);
    const Rect clip = clip_rect(g);
    const uint8_t value = g.colour & pixel_mask(g);
    int units = 0;  // left edge of the glyph, in units from x
    for (char c : text) {
        GlyphStrokes glyph = glyph_strokes(static_cast<uint8_t>(c));
        int ox = to_screen(to_screen(g.viewport.x1, x), stroke_pixels(units, m));
        int oy = to_screen(g.viewport.y1, y);
        for (int k = 0; k < glyph.count; ++k) {
            const StrokeSegment& s = glyph.segments[k];
            int ax = ox + stroke_pixels(s.x1, m), ay = oy + stroke_pixels(s.y1, m);
            if (s.dot) {
                for (int j = 0; j < dot; ++j)
                    for (int i = 0; i < dot; ++i) plot(g, clip, ax + i, ay + j, value);
            } else {
                draw_line(g, clip, ax, ay, ox + stroke_pixels(s.x2, m), oy + stroke_pixels(s.y2, m),
                          value);
            }
        }
        units += glyph.advance;
    }
    g.dirty = true;
}

namespace {

void put_cell_glyph(Graphics& g, int x, int y, CellGlyph glyph, uint8_t colour) {
    if (!g.cells) return;
    const int sx = to_screen(g.viewport.x1, x), sy = to_screen(g.viewport.y1, y);
    if (!inside(clip_rect(g), sx, sy)) return;
    const size_t at = static_cast<size_t>(sy) * g.width + sx;
    g.pixels[at] = colour & pixel_mask(g);
    g.glyphs[at] = glyph;
    g.dirty = true;
}

}  // namespace

void put_cell(Graphics& g, int x, int y, uint8_t ch, uint8_t colour) {
    put_cell_glyph(g, x, y, ch, colour);
}

void put_braille_cell(Graphics& g, int x, int y, uint8_t dots, uint8_t colour) {
    put_cell_glyph(g, x, y, static_cast<CellGlyph>(kBrailleBlank + dots), colour);
}

void place_cell_cursor(Graphics& g, int x, int y) {
    if (!g.cells) return;
    g.cursor_cell_x = to_screen(g.viewport.x1, x);
    g.cursor_cell_y = to_screen(g.viewport.y1, y);
    g.dirty = true;
}

void mark_design_cursor(Graphics& g, int x, int y, int width, int height) {
    g.design_cursor =
        width > 0 && height > 0
            ? DotMarker{to_screen(g.viewport.x1, x), to_screen(g.viewport.y1, y), width, height}
            : DotMarker{};
    g.dirty = true;
}

void remove_cell_cursor(Graphics& g) {
    g.cursor_cell_x = g.cursor_cell_y = -1;
    g.dirty = true;
}

CellGlyph cell_glyph(const Graphics& g, int x, int y) {
    if (!g.cells || x < 0 || y < 0 || x >= g.width || y >= g.height) return kBlankGlyph;
    return g.glyphs[static_cast<size_t>(y) * g.width + x];
}

uint8_t shown_colour(const Graphics& g, uint8_t pixel) {
    if (g.colours == 2) return (pixel & 1) ? g.palette[1] : 0;
    if (g.colours == 4) return g.palette[pixel & 3];
    return g.palette[pixel & 15];
}

int max_colour(const Graphics& g) { return g.open ? g.colours - 1 : 0; }

}  // namespace platform
