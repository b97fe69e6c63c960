#pragma once
// The smallest rectangle in which two pictures of the same size differ, so that
// the window uploads only what changed and shows nothing new when nothing did.
#include <cstdint>
#include <optional>
#include <vector>

namespace frontends::sdl {

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Area&) const = default;
};

// Pictures of `width` x `height` pixels of `pixel_bytes` bytes each, rows top
// first. Nothing when they are equal; the whole picture when either is shorter
// than that size says.
std::optional<Area> changed_area(const std::vector<uint8_t>& before,
                                 const std::vector<uint8_t>& after, int width, int height,
                                 int pixel_bytes);

}  // namespace frontends::sdl
