#include "frontends/sdl/picture_place.h"

#include <algorithm>

namespace frontends::sdl {

namespace {
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

Place picture_place(int output_width, int output_height, int picture_width, int picture_height,
                    int margin) {
    Place place;
    if (picture_width <= 0 || picture_height <= 0) return place;
    const int room_w = output_width - 2 * std::max(margin, 0);
    const int room_h = output_height - 2 * std::max(margin, 0);
    place.scale = std::max(1, std::min(room_w / picture_width, room_h / picture_height));
    place.width = picture_width * place.scale;
    place.height = picture_height * place.scale;
    place.x = (output_width - place.width) / 2;  // negative when 1:1 does not fit
    place.y = (output_height - place.height) / 2;
    return place;
}

PicturePoint picture_point(const Place& place, int output_x, int output_y) {
    const int scale = std::max(place.scale, 1);
    return {floor_div(output_x - place.x, scale), floor_div(output_y - place.y, scale)};
}

void initial_window_size(int desktop_height, int& width, int& height) {
    constexpr int kVgaWidth = 640, kVgaHeight = 480;
    const int scale = std::clamp(desktop_height * 3 / 4 / kVgaHeight, 1, 2);
    width = std::max(kMinimumWindowWidth, kVgaWidth * scale + 4 * kMinimumMargin);
    height = std::max(kMinimumWindowHeight, kVgaHeight * scale + 4 * kMinimumMargin);
}

}  // namespace frontends::sdl
