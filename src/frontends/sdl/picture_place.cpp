#include "frontends/sdl/picture_place.h"

#include <algorithm>

namespace frontends::sdl {

Place picture_place(int output_width, int output_height, int picture_width, int picture_height) {
    Place place;
    if (picture_width <= 0 || picture_height <= 0) return place;
    const int room_w = output_width - 2 * kMinimumMargin;
    const int room_h = output_height - 2 * kMinimumMargin;
    place.scale = std::max(1, std::min(room_w / picture_width, room_h / picture_height));
    place.width = picture_width * place.scale;
    place.height = picture_height * place.scale;
    place.x = (output_width - place.width) / 2;  // negative when 1:1 does not fit
    place.y = (output_height - place.height) / 2;
    return place;
}

void initial_window_size(int desktop_height, int& width, int& height) {
    constexpr int kVgaWidth = 640, kVgaHeight = 480;
    const int scale = std::clamp(desktop_height * 3 / 4 / kVgaHeight, 1, 2);
    width = std::max(kMinimumWindowWidth, kVgaWidth * scale + 4 * kMinimumMargin);
    height = std::max(kMinimumWindowHeight, kVgaHeight * scale + 4 * kMinimumMargin);
}

}  // namespace frontends::sdl
