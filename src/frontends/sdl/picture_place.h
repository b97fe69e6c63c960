#pragma once
// Where the window shows the PC's picture: a pure computation, tested from a table.
// The picture is scaled by a whole multiple, the same across and down, so that every
// pixel stays sharp and the picture keeps its shape; never below 1:1.
namespace frontends::sdl {

// The smallest border kept around the picture, in output pixels.
inline constexpr int kMinimumMargin = 4;
// The largest pictures the PC shows: Hercules' 720 pixels across, VGA's 480 down.
inline constexpr int kLargestPictureWidth = 720, kLargestPictureHeight = 480;
// The window never becomes smaller than these, so the largest picture fits at 1:1.
inline constexpr int kMinimumWindowWidth = kLargestPictureWidth + 2 * kMinimumMargin;
inline constexpr int kMinimumWindowHeight = kLargestPictureHeight + 2 * kMinimumMargin;

struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    int scale = 1;
    bool operator==(const Place&) const = default;
};

// The picture of picture_width x picture_height pixels in an output of output_width
// x output_height: the largest whole multiple that fits inside the margin, at least
// 1, centred. An output too small for 1:1 shows the centre of the picture. A window
// that fills the screen or is maximised keeps no margin (0), so that the picture
// takes the largest multiple the screen holds.
Place picture_place(int output_width, int output_height, int picture_width, int picture_height,
                    int margin = kMinimumMargin);

// The picture pixel under an output position (floored: left of or above the
// picture gives negative numbers, past it numbers beyond its size).
struct PicturePoint {
    int x = 0, y = 0;
    bool operator==(const PicturePoint&) const = default;
};
PicturePoint picture_point(const Place& place, int output_x, int output_y);

// The window's first size for a desktop this high (0 when unknown): the VGA picture
// at the largest whole multiple that fits three quarters of the desktop's height, at
// most 2, with its margin; never below the minimum size.
void initial_window_size(int desktop_height, int& width, int& height);

}  // namespace frontends::sdl
