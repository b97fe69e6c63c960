// The rectangle the window uploads: the smallest one holding every changed pixel.
#if defined(QUILLON_HAVE_SDL)
#include "frontends/sdl/changed_area.h"

#include <gtest/gtest.h>

namespace {

using frontends::sdl::Area;
using frontends::sdl::changed_area;

// A pixel to alter, counted from zero; it must lie inside the 7 x 5 picture, because the test
// indexes the buffer with it unchecked.
struct Change {
    int x, y;
};

TEST(ChangedArea, HoldsEveryChangedPixelAndNoMore) {
    constexpr int kWidth = 7, kHeight = 5;
    struct Case {
        const char* what;
        std::vector<Change> changes;
        int pixel_bytes;
        // Area is x, y, width, height: changes at columns 2, 5, 4 in rows 1 to 3 give {2, 1, 4,
        // 3}.
        std::optional<Area> expected;
    } cases[] = {
        {"nothing changed", {}, 1, std::nullopt},
        {"one pixel", {{3, 2}}, 1, Area{3, 2, 1, 1}},
        {"two corners", {{0, 0}, {6, 4}}, 1, Area{0, 0, 7, 5}},
        {"a column spread over rows", {{2, 1}, {5, 3}, {4, 2}}, 1, Area{2, 1, 4, 3}},
        {"last byte of an RGB pixel", {{6, 0}}, 3, Area{6, 0, 1, 1}},
        {"first and middle RGB pixels", {{0, 4}, {3, 1}}, 3, Area{0, 1, 4, 4}},
    };
    for (const Case& c : cases) {
        const size_t size = static_cast<size_t>(kWidth) * kHeight * c.pixel_bytes;
        // Equal fills leave the bytes set to 9 as the sole differences; RGB pixel (6, 0) alters
        // byte 6 * 3 + 2 = 20, the last of row 0.
        std::vector<uint8_t> before(size, 7), after(size, 7);
        // The pixel's last byte changes, so a comparison of whole pixels is needed.
        for (const Change& change : c.changes)
            after[(static_cast<size_t>(change.y) * kWidth + change.x) * c.pixel_bytes +
                  c.pixel_bytes - 1] = 9;
        EXPECT_EQ(changed_area(before, after, kWidth, kHeight, c.pixel_bytes), c.expected)
            << c.what;
    }
}

TEST(ChangedArea, APictureShorterThanItsSizeIsChangedEverywhere) {
    // A 4 x 3 picture needs 12 bytes; the shared bytes are equal, so only the missing one can
    // cause a full-size result.
    const std::vector<uint8_t> full(12, 0), short_one(11, 0);
    // The parentheses keep the macro from splitting the braced commas into arguments.
    EXPECT_EQ(changed_area(full, short_one, 4, 3, 1), (Area{0, 0, 4, 3}));
    EXPECT_EQ(changed_area(short_one, full, 4, 3, 1), (Area{0, 0, 4, 3}));
    EXPECT_EQ(changed_area(full, full, 0, 3, 1), std::nullopt) << "an empty picture";
}

}  // namespace
#endif  // QUILLON_HAVE_SDL
