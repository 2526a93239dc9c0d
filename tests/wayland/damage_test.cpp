// The few rectangles a present damages: they hold every changed area, and areas that lie
// close together share one before areas far apart do.
#include "frontends/wayland/damage.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::wayland {
namespace {

// Edges may coincide, so a rectangle counts as inside itself and an exact merge still covers its
// pieces.
bool inside(const PixelRect& small, const PixelRect& large) {
    return large.left <= small.left && small.right <= large.right && large.top <= small.top &&
           small.bottom <= large.bottom;
}

struct Case {
    const char* what;
    std::vector<PixelRect> areas;
    std::size_t most;
    std::vector<PixelRect> expected;  // in any order
};

TEST(FewerRectangles, CoverEveryAreaWithinTheLimit) {
    const PixelRect top_left{10, 10, 50, 40}, top_right{1800, 20, 1900, 60},
        bottom_left{30, 1000, 90, 1070}, bottom_right{1850, 990, 1910, 1060};
    // The corner areas lie about 1800 apart across and 1000 down, so four allowed keeps each
    // alone, and one allowed gives their bounding box: left 10 and top 10 from top_left, right
    // 1910 from bottom_right, bottom 1070 from bottom_left.
    const std::vector<Case> cases = {
        {"few enough: as they are", {top_left, top_right}, 4, {top_left, top_right}},
        {"a figure's four mirror images, one each",
         {top_left, top_right, bottom_left, bottom_right},
         4,
         {top_left, top_right, bottom_left, bottom_right}},
        {"pieces of each image joined, the images kept apart",
         {{10, 10, 30, 20},
          {40, 30, 50, 40},
          {1800, 20, 1850, 30},
          {1860, 40, 1900, 60},
          {30, 1000, 60, 1010},
          {70, 1060, 90, 1070}},
         3,
         {{10, 10, 50, 40}, {1800, 20, 1900, 60}, {30, 1000, 90, 1070}}},
        {"touching areas first",
         {{0, 0, 10, 10}, {10, 0, 20, 10}, {500, 500, 510, 510}},
         2,
         {{0, 0, 20, 10}, {500, 500, 510, 510}}},
        {"one: the rectangle round them all",
         {top_left, top_right, bottom_left, bottom_right},
         1,
         {{10, 10, 1910, 1070}}},
        {"empty areas left out", {{5, 5, 5, 9}, {7, 7, 9, 9}}, 4, {{7, 7, 9, 9}}},
        {"nothing", {}, 4, {}},
    };
    for (const Case& c : cases) {
        const std::vector<PixelRect> rects = fewer_rectangles(c.areas, c.most);
        // The limit and the coverage are checked before the exact shapes, so a failing row still
        // tells which rule broke.
        EXPECT_LE(rects.size(), c.most) << c.what;
        for (const PixelRect& area : c.areas) {
            // An area with no width, such as {5, 5, 5, 9} in the cases above, needs no cover and
            // is expected to be dropped.
            if (area.empty()) continue;
            bool covered = false;
            for (const PixelRect& r : rects) covered = covered || inside(area, r);
            EXPECT_TRUE(covered) << c.what << ": an area is left out";
        }
        // A count mismatch ends the whole test, not just this row, so later rows go unchecked
        // until it passes.
        ASSERT_EQ(rects.size(), c.expected.size()) << c.what;
        // Each expected rectangle is looked up anywhere in the result, so the order
        // fewer_rectangles returns is free.
        for (const PixelRect& e : c.expected) {
            bool found = false;
            for (const PixelRect& r : rects)
                found = found || (r.left == e.left && r.top == e.top && r.right == e.right &&
                                  r.bottom == e.bottom);
            EXPECT_TRUE(found) << c.what << ": no rectangle " << e.left << "," << e.top << " "
                               << e.right << "," << e.bottom;
        }
    }
}

}  // namespace
}  // namespace corvane::wayland
