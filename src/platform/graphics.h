#pragma once
// The graphics library of the emulated PC: a framebuffer of palette indices in the
// mode of one adaptor, with viewports, pixels, lines, bars, images, palette and a
// small stroked font.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Adaptor numbers as detection reports them; any other value means none.
namespace adaptor {
inline constexpr int kNone = 0, kCga = 1, kMcga = 2, kEga = 3, kEga64 = 4, kEgaMono = 5,
                     kIbm8514 = 6, kHercMono = 7, kAtt400 = 8, kVga = 9, kPc3270 = 10;
}

// What adaptor detection answers; set by the front end or --adaptor.
struct AdaptorAnswer {
    int adaptor = adaptor::kNone;
    int mode = 0;
};

enum class PutMode { kCopy = 0, kXor = 1, kOr = 2 };

// A rectangle of pixels kept by get_image.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // row-major palette indices
};

struct Viewport {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool clip = true;
};

struct Graphics {
    bool open = false;
    int adaptor = adaptor::kNone;
    int mode = 0;
    int width = 0, height = 0;       // pixels
    bool monochrome = false;
    std::vector<uint8_t> pixels;     // width * height palette indices
    std::array<uint8_t, 16> palette{};  // entry -> console colour number 0-15
    Viewport viewport;
    uint8_t colour = 15;             // colour of lines and text
    int text_magnification = 6;
    bool dirty = false;              // changed since the front end looked
};

// Opens the mode of an adaptor (see the implementation for the sizes); clears it.
void open_graphics(Graphics& g, int adaptor, int mode);
void close_graphics(Graphics& g);
void set_viewport(Graphics& g, int x1, int y1, int x2, int y2, bool clip);
void clear_viewport(Graphics& g);
void put_pixel(Graphics& g, int x, int y, uint8_t colour);
uint8_t get_pixel(const Graphics& g, int x, int y);  // viewport-relative
void line(Graphics& g, int x1, int y1, int x2, int y2);  // current colour, solid
void bar(Graphics& g, int x1, int y1, int x2, int y2);   // empty fill: background
void get_image(const Graphics& g, int x1, int y1, int x2, int y2, Image& image);
void put_image(Graphics& g, int x, int y, const Image& image, PutMode mode);
void set_palette(Graphics& g, int entry, uint8_t colour);
void set_colour(Graphics& g, uint8_t colour);
void set_text_magnification(Graphics& g, int magnification);  // 4 or 6
int text_width(const Graphics& g, std::string_view text);
int text_height(const Graphics& g, std::string_view text);
void out_text_xy(Graphics& g, int x, int y, std::string_view text);

}  // namespace platform
