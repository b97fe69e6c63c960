// Where the window front end puts the picture, from a table.
#if defined(QUILLON_HAVE_SDL)

#include "frontends/sdl/picture_place.h"

#include <gtest/gtest.h>

namespace {

using frontends::sdl::initial_window_size;
using frontends::sdl::picture_place;
using frontends::sdl::Place;

// The scale is the largest whole number at which the picture plus a margin of 4 on each side fits
// both ways, but at least 1. The spare room is halved to centre it, rounding down.
TEST(PicturePlace, WholeMultiplesCentredNeverBelowOneToOne) {
    struct Case {
        const char* what;
        int out_w, out_h, pic_w, pic_h;
        Place want;
    };
    // At 1287 wide, 1279 remain inside the margins, one short of 1280, so the scale stays 1 and x
    // is 647 / 2 = 323. When the output is too small the offsets go negative: (400 - 640) / 2 =
    // -120.
    const Case cases[] = {
        {"VGA in the smallest window", 728, 488, 640, 480, {44, 4, 640, 480, 1}},
        {"VGA just short of twice", 1287, 967, 640, 480, {323, 243, 640, 480, 1}},
        {"VGA at twice", 1288, 968, 640, 480, {4, 4, 1280, 960, 2}},
        {"the height decides", 3000, 1000, 640, 480, {860, 20, 1280, 960, 2}},
        {"text 640 x 400 on a full HD screen", 1920, 1080, 640, 400, {320, 140, 1280, 800, 2}},
        {"CGA 320 x 200", 1288, 968, 320, 200, {4, 84, 1280, 800, 4}},
        {"EGA keeps its own shape", 1288, 968, 640, 350, {4, 134, 1280, 700, 2}},
        {"Hercules in the smallest window", 728, 488, 720, 348, {4, 70, 720, 348, 1}},
        {"an output too small shows the middle at 1:1",
         400,
         300,
         640,
         480,
         {-120, -90, 640, 480, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picture_place(c.out_w, c.out_h, c.pic_w, c.pic_h), c.want) << c.what;
    }
}

TEST(PicturePlace, AScreenFilledWithoutMarginTakesTheLargestMultiple) {
    // A 1280 x 1024 display at full screen: twice VGA fits exactly.
    EXPECT_EQ(picture_place(1280, 1024, 640, 480, 0), (Place{0, 32, 1280, 960, 2}));
    EXPECT_EQ(picture_place(1280, 1024, 640, 480), (Place{320, 272, 640, 480, 1}))
        << "a plain window keeps its margin";
    // The width would allow 6 times, the height only 5, so the smaller one decides.
    EXPECT_EQ(picture_place(1920, 1080, 320, 200, 0), (Place{160, 40, 1600, 1000, 5}));
}

TEST(PicturePlace, AnOutputPositionFallsOnThePixelItShows) {
    using frontends::sdl::picture_point;
    using frontends::sdl::PicturePoint;
    const Place twice{4, 4, 1280, 960, 2};
    struct Case {
        int x, y;
        PicturePoint want;
    };
    // The offset is taken off and the rest divided by the scale, rounding down: x = 3 gives -1 /
    // 2, which must become -1. Rounding toward zero would place it on pixel 0, inside the picture.
    // Points outside are not clamped.
    const Case cases[] = {
        {4, 4, {0, 0}},   {5, 5, {0, 0}},          {6, 7, {1, 1}},   {1283, 963, {639, 479}},
        {3, 2, {-1, -1}}, {1284, 964, {640, 480}}, {0, 0, {-2, -2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture_point(twice, c.x, c.y), c.want) << c.x << "," << c.y;
}

TEST(PicturePlace, FirstWindowSizeFollowsTheDesktop) {
    struct Case {
        int desktop_height, width, height;
    };
    // A desktop height of 0 gets the small size. From 1440 the window has room for VGA at twice,
    // which needs 1288 x 968, and 2160 does not enlarge it further.
    const Case cases[] = {
        {0, 728, 496}, {768, 728, 496}, {1080, 728, 496}, {1440, 1296, 976}, {2160, 1296, 976}};
    for (const Case& c : cases) {
        int width = 0, height = 0;
        initial_window_size(c.desktop_height, width, height);
        EXPECT_EQ(width, c.width) << c.desktop_height;
        EXPECT_EQ(height, c.height) << c.desktop_height;
    }
}

}  // namespace

#endif  // QUILLON_HAVE_SDL
