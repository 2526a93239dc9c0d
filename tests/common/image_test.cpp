/*
 * Tests for the Image pixel buffer and the functions that draw into it. They cover how pixels are
 * stored, lines and boxes with their clipping, box outlines, blits, and the two ways changes are
 * reported: one bounding rectangle from take_changed, and non-overlapping areas from
 * take_changed_areas. Helpers turn an image into rows of '.' and '#', find the bounds of the
 * non-black pixels, and compare rectangles so that all empty ones are equal. Many tests draw the
 * same thing into the image and into a twin, then take the twin's bounds as the reference, because
 * taking the bounds also takes the areas. Random cases use fixed seeds, so any failure repeats.
 */
#include "common/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace corvane {
namespace {

constexpr ColorRef kWhite = rgb(255, 255, 255);
// NaN and both infinities are fed in as coordinates to check that non-finite input draws nothing
// and marks no change.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Picture = std::vector<std::string>;

// '#' for every pixel that is not black.
Picture picture(const Image& image) {
    // Rows are indexed [y][x], so a picture reads top to bottom like the image, and a Picture of h
    // strings of w characters compares directly with an expectation.
    Picture rows(image.height(), std::string(image.width(), '.'));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y) != 0) rows[y][x] = '#';
    return rows;
}

PixelRect bounds_of_drawn(const Image& image) {
    // Starts inverted so the first drawn pixel sets all four sides; right and bottom are
    // exclusive, so a single pixel at (3, 2) gives {3, 2, 4, 3}, matching what take_changed
    // reports.
    PixelRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y) != 0) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    // When no pixel is drawn the inverted start remains, and a default PixelRect is returned in
    // its place.
    return r.empty() ? PixelRect{} : r;
}

// Empty rectangles compare equal whatever coordinates each holds, so an empty change matches an
// empty expectation; non-empty ones must agree on all four sides.
bool same_rect(const PixelRect& a, const PixelRect& b) {
    if (a.empty() || b.empty()) return a.empty() == b.empty();
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string show(const PixelRect& r) {
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + "}";
}

// A new image reports its whole area as changed (the ChangeTracking test expects {0, 0, w, h});
// taking that here leaves later takes holding only the test's own writes.
Image fresh(int w, int h) {
    Image image(w, h);
    image.take_changed();
    return image;
}

// --- Pixels and colours -------------------------------------------------------------

TEST(ImagePixels, StoresColorRefAsRrggbbAndReadsItBack) {
    Image image = fresh(3, 2);
    // In a 3-pixel-wide image, pixel (1, 1) is at index 1 * 3 + 1 = 4 of the row-major buffer, and
    // its value is 0x00RRGGBB.
    image.set_pixel(1, 1, rgb(0x12, 0x34, 0x56));
    EXPECT_EQ(image.pixels()[1 * 3 + 1], 0x00123456u);
    EXPECT_EQ(image.at(1, 1), rgb(0x12, 0x34, 0x56));

    // The unused top byte of a ColorRef never reaches the picture.
    image.set_pixel(0, 0, 0xFF000000u | rgb(1, 2, 3));
    EXPECT_EQ(image.pixels()[0], 0x00010203u);

    // Every drawing call stores the same order.
    draw_line(image, 0.5f, 1.5f, 0.5f, 1.5f, rgb(0xAA, 0xBB, 0xCC));
    draw_box(image, 2.5f, 0.5f, 2.5f, 0.5f, rgb(0x01, 0x02, 0x03));
    EXPECT_EQ(image.pixels()[1 * 3 + 0], 0x00AABBCCu);
    EXPECT_EQ(image.pixels()[0 * 3 + 2], 0x00010203u);
}

TEST(ImagePixels, StartsBlackAndResizeClearsAndClamps) {
    Image image(4, 3);
    EXPECT_EQ(image.width(), 4);
    EXPECT_EQ(image.height(), 3);
    // A new image is all black.
    EXPECT_EQ(picture(image), Picture(3, "...."));

    image.set_pixel(2, 2, kWhite);
    // Resizing must clear the old content, so the white pixel at (2, 2) does not survive into the
    // 2 x 5 image.
    image.resize(2, 5);
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 5);
    EXPECT_EQ(picture(image), Picture(5, ".."));

    // Any side that is zero or negative, including INT_MIN, is expected to leave both sides zero.
    for (auto [w, h] :
         {std::pair{-1, 5}, std::pair{5, -1}, std::pair{0, 7}, std::pair{INT_MIN, 0}}) {
        image.resize(w, h);
        EXPECT_EQ(image.width(), 0) << w << "x" << h;
        EXPECT_EQ(image.height(), 0) << w << "x" << h;
    }
    // A side above the limit is clamped to Image::kMaxSide rather than rejected.
    image.resize(INT_MAX, 1);
    EXPECT_EQ(image.width(), Image::kMaxSide);
}

TEST(ImagePixels, OutsideReadsBlackAndIgnoresWrites) {
    Image image = fresh(3, 3);
    // Coordinates one past each edge, and the int extremes, must be rejected both for reading and
    // for writing.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{3, 0}, std::pair{0, 3},
                        std::pair{INT_MIN, INT_MAX}}) {
        image.set_pixel(x, y, kWhite);
        EXPECT_EQ(image.at(x, y), 0u);
    }
    EXPECT_EQ(picture(image), Picture(3, "..."));
    // Writes that were dropped must not widen the changed bounds.
    EXPECT_TRUE(image.take_changed().empty());

    // A default-constructed image has no pixels; setting a pixel, drawing a line or drawing a box
    // on it must do nothing.
    Image empty;
    empty.set_pixel(0, 0, kWhite);
    draw_line(empty, 0, 0, 5, 5, kWhite);
    draw_box(empty, -1, -1, 5, 5, kWhite);
    EXPECT_EQ(empty.at(0, 0), 0u);
}

// --- Lines: exact pixels ------------------------------------------------------------

struct LineCase {
    const char* name;
    float x1, y1, x2, y2;
    Picture expected;
};

TEST(DrawLine, DrawsExactPixelsInEitherDirection) {
    // Pixel (x, y) covers x..x+1 and y..y+1, so a line at y = 1.5 runs through the centres of row
    // 1; "integer ends" shows that an end at 0.0 lies in pixel 0 and an end at 3.0 in pixel 3.
    const LineCase cases[] = {
        {"horizontal", 0.5f, 1.5f, 5.5f, 1.5f, {"......", "######", "......"}},
        {"vertical", 1.2f, 0.0f, 1.7f, 2.9f, {".#.", ".#.", ".#."}},
        {"diagonal", 0.5f, 0.5f, 3.5f, 3.5f, {"#...", ".#..", "..#.", "...#"}},
        {"anti-diagonal", 3.5f, 0.5f, 0.5f, 3.5f, {"...#", "..#.", ".#..", "#..."}},
        {"shallow", 0.5f, 0.5f, 6.5f, 2.5f, {"##.....", "..###..", ".....##"}},
        {"steep", 0.5f, 0.5f, 2.5f, 6.5f, {"#..", "#..", ".#.", ".#.", ".#.", "..#", "..#"}},
        {"rising", 0.5f, 2.5f, 6.5f, 0.5f, {".....##", "..###..", "##....."}},
        // Exactly on a pixel border at x = 3.5 (y = 1): the pixel below the border.
        {"tie", 0.5f, 0.0f, 9.5f, 3.0f, {"###.......", "...###....", "......###.", ".........#"}},
        // The end pixels hold the ends even where the nearest centre lies a row away.
        {"ends off centre", 0.1f, 0.9f, 6.1f, 3.9f, {"#......", "##.....", "..##...", "....###"}},
        {"point", 2.3f, 1.7f, 2.3f, 1.7f, {"....", "..#.", "...."}},
        {"within one pixel", 2.1f, 1.1f, 2.9f, 1.9f, {"....", "..#.", "...."}},
        {"across one border", 1.9f, 1.2f, 2.2f, 1.3f, {"....", ".##.", "...."}},
        {"integer ends", 0.0f, 0.0f, 3.0f, 0.0f, {"####", "...."}},
    };
    for (const LineCase& c : cases) {
        // The image is sized from the expected picture, so every case draws into an image exactly
        // as large as its picture.
        const int h = static_cast<int>(c.expected.size());
        const int w = static_cast<int>(c.expected[0].size());
        Image forward(w, h);
        draw_line(forward, c.x1, c.y1, c.x2, c.y2, kWhite);
        EXPECT_EQ(picture(forward), c.expected) << c.name;
        Image backward(w, h);
        // The same ends in reverse order must give the same pixels, so the result cannot depend on
        // the direction of the walk.
        draw_line(backward, c.x2, c.y2, c.x1, c.y1, kWhite);
        EXPECT_EQ(picture(backward), c.expected) << c.name << " reversed";
    }
}

TEST(DrawLine, OverwritesWhateverIsThere) {
    Image image(4, 1);
    draw_line(image, 0.5f, 0.5f, 3.5f, 0.5f, rgb(0xFF, 0xFF, 0xFF));
    // The second, shorter line replaces pixels 0 to 2 with its own colour rather than blending;
    // pixel 3, which it does not reach, keeps the first colour.
    draw_line(image, 0.5f, 0.5f, 2.5f, 0.5f, rgb(0x10, 0, 0));
    EXPECT_EQ(image.pixels()[0], 0x00100000u);
    EXPECT_EQ(image.pixels()[2], 0x00100000u);
    EXPECT_EQ(image.pixels()[3], 0x00FFFFFFu);
}

// --- Lines: clipping ----------------------------------------------------------------

TEST(DrawLine, ClipsEndsSlightlyOrFarOutside) {
    // Cases on a 6 x 4 image: y = 4.0 and x = 6.0 lie on the border just past the last row or
    // column and so fall in no pixel, while 3.999 still falls in row 3; "through a corner" runs
    // along x + y = 2 and meets the centres of (1, 0) and (0, 1) only.
    const LineCase cases[] = {
        {"row far out", -1e30f, 2.5f, 1e30f, 2.5f, {"......", "......", "######", "......"}},
        {"column far out", 3.5f, -1e30f, 3.5f, 1e30f, {"...#..", "...#..", "...#..", "...#.."}},
        {"row just out", -0.01f, 0.5f, 6.01f, 0.5f, {"######", "......", "......", "......"}},
        {"column to max", 0.5f, -3.4e38f, 0.5f, 3.4e38f, {"#.....", "#.....", "#.....", "#....."}},
        {"just above", -1.0f, -0.001f, 7.0f, -0.001f, {"......", "......", "......", "......"}},
        {"on the bottom edge", -1.0f, 4.0f, 7.0f, 4.0f, {"......", "......", "......", "......"}},
        {"inside bottom", -1.0f, 3.999f, 7.0f, 3.999f, {"......", "......", "......", "######"}},
        {"on the right edge", 6.0f, -1.0f, 6.0f, 5.0f, {"......", "......", "......", "......"}},
        {"past a corner", 5.5f, -0.5f, 6.5f, 0.5f, {"......", "......", "......", "......"}},
        {"through a corner", -1.5f, 3.5f, 3.5f, -1.5f, {".#....", "#.....", "......", "......"}},
        {"diagonal across", -2.5f, -2.5f, 8.5f, 8.5f, {"#.....", ".#....", "..#...", "...#.."}},
        {"far away", 1e30f, 1e30f, 2e30f, -1e30f, {"......", "......", "......", "......"}},
    };
    for (const LineCase& c : cases) {
        // Only the forward image is made with fresh, because only its changed bounds are checked;
        // the backward image is compared by picture alone.
        Image forward = fresh(6, 4);
        draw_line(forward, c.x1, c.y1, c.x2, c.y2, kWhite);
        EXPECT_EQ(picture(forward), c.expected) << c.name;
        // The recorded bounds must equal the bounds of the pixels actually drawn, so the clipped
        // part outside the image must not widen them.
        EXPECT_TRUE(same_rect(forward.take_changed(), bounds_of_drawn(forward))) << c.name;
        Image backward(6, 4);
        draw_line(backward, c.x2, c.y2, c.x1, c.y1, kWhite);
        EXPECT_EQ(picture(backward), c.expected) << c.name << " reversed";
    }
}

TEST(DrawLine, DrawsNothingForNanOrInfinity) {
    // Each of the three bad values goes into each of the four coordinates in turn: twelve draws,
    // each expected to leave the image black and unchanged.
    for (float bad : {kNaN, kInf, -kInf}) {
        for (int which = 0; which < 4; ++which) {
            float v[4] = {1.5f, 1.5f, 3.5f, 2.5f};
            v[which] = bad;
            Image image = fresh(5, 4);
            draw_line(image, v[0], v[1], v[2], v[3], kWhite);
            EXPECT_EQ(picture(image), Picture(4, ".....")) << bad << " at " << which;
            EXPECT_TRUE(image.take_changed().empty());
        }
    }
}

// Extreme and awkward coordinates into images whose buffers are exactly their size, so
// that AddressSanitizer reports any stray store; the drawn part must stay inside.
TEST(DrawLine, NeverWritesOutsideWhateverTheCoordinates) {
    const float values[] = {-3.4e38f, -1e30f, -1e9f, -65536.5f, -1.0f, -0.5f, -1e-30f,
                            0.0f,     0.25f,  0.5f,  0.999f,    1.0f,  2.5f,  4.0f,
                            6.999f,   7.0f,   7.5f,  65536.5f,  1e9f,  1e30f, 3.4e38f};
    // Sides of 1 and 7 in each direction, so clipping to a one-pixel-wide or one-pixel-tall image
    // is covered as well as a wider one.
    Image images[] = {Image(1, 1), Image(7, 1), Image(1, 7), Image(7, 4)};
    for (Image& image : images) {
        const int w = image.width(), h = image.height();
        for (float x1 : values)
            for (float y1 : values)
                for (float x2 : {values[1], values[5], values[10], values[15], values[19]})
                    for (float y2 : {values[0], values[6], values[12], values[16], values[20]}) {
                        // Resizing to the same size clears the image before each pair of lines.
                        image.resize(w, h);
                        draw_line(image, x1, y1, x2, y2, kWhite);
                        // Swapping x with y draws the transposed line too, so steep and shallow
                        // cases both meet every extreme value.
                        draw_line(image, y1, x1, y2, x2, kWhite);
                        const PixelRect changed = image.take_changed();
                        EXPECT_GE(changed.left, 0);
                        EXPECT_GE(changed.top, 0);
                        EXPECT_LE(changed.right, w);
                        EXPECT_LE(changed.bottom, h);
                    }
    }
}

// --- Lines: properties of many random lines -----------------------------------------

struct Line {
    float x1, y1, x2, y2;
};

// Coordinates on a 1/256 grid, so that shifting and mirroring them stays exact.
std::vector<Line> random_lines(int count, float lo_x, float hi_x, float lo_y, float hi_y,
                               unsigned seed) {
    // Seeded, so the same lines come out on every run.
    std::mt19937 rng(seed);
    auto coord = [&rng](float lo, float hi) {
        // The number of 1/256 steps in the range; for 0 to 63.99 that is 16381, so results are lo
        // + k / 256 for k from 0 to 16381 and never pass hi.
        const auto steps = static_cast<std::uint32_t>((hi - lo) * 256.0f);
        return lo + static_cast<float>(rng() % (steps + 1)) / 256.0f;
    };
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i) {
        Line l{coord(lo_x, hi_x), coord(lo_y, hi_y), coord(lo_x, hi_x), coord(lo_y, hi_y)};
        // Now and then a short one, so that ends within a pixel or two are covered too.
        if (i % 4 == 0) {
            // The short line's second end is the first end moved by up to 3 in 1/256 steps,
            // clamped back into the range so that it still lies where the caller asked.
            l.x2 = std::clamp(l.x1 + coord(-3.0f, 3.0f), lo_x, hi_x);
            l.y2 = std::clamp(l.y1 + coord(-3.0f, 3.0f), lo_y, hi_y);
        }
        lines.push_back(l);
    }
    return lines;
}

double distance_to_segment(double px, double py, const Line& l) {
    // The distance from a point to the segment: project the point onto the line through the ends,
    // clamp the parameter t to 0..1 so that the nearest point stays on the segment, then measure
    // to it.
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len2 = dx * dx + dy * dy;
    // A segment with both ends equal has no direction; t = 0 then gives the distance to that
    // single point.
    double t = len2 > 0 ? ((px - l.x1) * dx + (py - l.y1) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (l.x1 + t * dx), py - (l.y1 + t * dy));
}

bool eight_connected(const Image& image) {
    // Whether all non-black pixels form one group under 8-neighbour adjacency; an image with no
    // drawn pixel counts as connected, since 0 reached equals 0 in total.
    std::vector<std::pair<int, int>> todo;
    std::vector<char> seen(static_cast<std::size_t>(image.width()) * image.height(), 0);
    int total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.at(x, y) != 0) {
                ++total;
                // Only the first drawn pixel, in row-major order, seeds the search; the loop still
                // goes on to count all the drawn pixels.
                if (todo.empty() && total == 1) {
                    todo.push_back({x, y});
                    seen[y * image.width() + x] = 1;
                }
            }
    int reached = 0;
    // Depth-first flood fill with an explicit stack; each pixel is marked when pushed, so none is
    // counted twice in reached.
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        ++reached;
        for (int ny = y - 1; ny <= y + 1; ++ny)
            for (int nx = x - 1; nx <= x + 1; ++nx)
                if (image.at(nx, ny) != 0 && !seen[ny * image.width() + nx]) {
                    seen[ny * image.width() + nx] = 1;
                    todo.push_back({nx, ny});
                }
    }
    return reached == total;
}

TEST(DrawLineProperties, StaysOnTheLineConnectedWithBothEndsEitherWay) {
    const int w = 64, h = 48;
    // Both ends lie within 0 .. w - 0.01 and 0 .. h - 0.01, so the whole line is inside and no
    // clipping takes part.
    for (const Line& l : random_lines(400, 0.0f, w - 0.01f, 0.0f, h - 0.01f, 1)) {
        Image image = fresh(w, h);
        draw_line(image, l.x1, l.y1, l.x2, l.y2, kWhite);
        SCOPED_TRACE(::testing::Message()
                     << "(" << l.x1 << ", " << l.y1 << ") - (" << l.x2 << ", " << l.y2 << ")");
        // Truncation gives the pixel that holds each end, which is exact here because the
        // coordinates are never negative.
        EXPECT_NE(image.at(static_cast<int>(l.x1), static_cast<int>(l.y1)), 0u);
        EXPECT_NE(image.at(static_cast<int>(l.x2), static_cast<int>(l.y2)), 0u);
        EXPECT_TRUE(eight_connected(image));
        EXPECT_TRUE(same_rect(image.take_changed(), bounds_of_drawn(image)));
        Image reversed(w, h);
        draw_line(reversed, l.x2, l.y2, l.x1, l.y1, kWhite);
        EXPECT_EQ(picture(reversed), picture(image));

        // Each pixel holds a point of the line, so its centre is within half a diagonal;
        // and there is one pixel for each step along the major axis, two more at most.
        int count = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (image.at(x, y) != 0) {
                    ++count;
                    // sqrt(0.5), about 0.7071, is the distance from a pixel's centre to its
                    // corner; 1e-4 allows for float rounding of the ends.
                    EXPECT_LE(distance_to_segment(x + 0.5, y + 0.5, l), std::sqrt(0.5) + 1e-4)
                        << "pixel " << x << ", " << y;
                }
        const bool x_major = std::fabs(l.x2 - l.x1) >= std::fabs(l.y2 - l.y1);
        const float a1 = x_major ? l.x1 : l.y1, a2 = x_major ? l.x2 : l.y2;
        // The number of pixel columns (or rows) the major axis covers: x from 2.3 to 7.8 gives 7 -
        // 2 + 1 = 6.
        const int span = std::abs(static_cast<int>(a2) - static_cast<int>(a1)) + 1;
        EXPECT_GE(count, span);
        EXPECT_LE(count, span + 2);
    }
}

TEST(DrawLineProperties, ClippingLeavesThePixelsInsideAsTheyAre) {
    // The same lines in a small image and, shifted, in the middle of a large one.
    const int w = 40, h = 30, ox = 100, oy = 70;
    // Ends range over -2w .. 3w and -2h .. 3h, so most lines cross the small image's edges;
    // shifted by the offsets they span 20 .. 220 by 10 .. 160, inside the 240 x 170 large image,
    // which therefore draws each line whole.
    const auto lines = random_lines(400, -2.0f * w, 3.0f * w, -2.0f * h, 3.0f * h, 2);
    for (const Line& l : lines) {
        Image small(w, h);
        Image large(w + 2 * ox, h + 2 * oy);
        draw_line(small, l.x1, l.y1, l.x2, l.y2, kWhite);
        draw_line(large, l.x1 + ox, l.y1 + oy, l.x2 + ox, l.y2 + oy, kWhite);
        Image crop(w, h);
        // The window of the large image that corresponds to the small one is copied out, so that
        // the clipped and the unclipped drawing can be compared pixel for pixel.
        blit(crop, 0, 0, large, ox, oy, w, h, BlitOp::Copy);
        ASSERT_EQ(picture(small), picture(crop))
            << "(" << l.x1 << ", " << l.y1 << ") - (" << l.x2 << ", " << l.y2 << ")";
    }
}

// Whether the line crosses a centre along its major axis within `near` of a pixel border,
// where a mirrored line may fall on the other side.
bool crosses_near_border(const Line& l, double near) {
    const bool x_major = std::fabs(l.x2 - l.x1) >= std::fabs(l.y2 - l.y1);
    const double a1 = x_major ? l.x1 : l.y1, a2 = x_major ? l.x2 : l.y2;
    const double b1 = x_major ? l.y1 : l.x1, b2 = x_major ? l.y2 : l.x2;
    // When the major-axis ends are equal both ends are equal, so the line crosses no centre.
    if (a1 == a2) return false;
    // Walks the centres k + 0.5 along the major axis, from the one in the first end's pixel, which
    // may lie just before the end; b is the minor coordinate there, and being close to an integer
    // means being close to a row or column border.
    for (double c = std::floor(std::min(a1, a2)) + 0.5; c <= std::max(a1, a2); c += 1.0) {
        const double b = b1 + (c - a1) * (b2 - b1) / (a2 - a1);
        if (std::fabs(b - std::round(b)) < near) return true;
    }
    return false;
}

TEST(DrawLineProperties, MirroredLinesGiveMirroredPixels) {
    const int w = 50, h = 36;
    int compared = 0;
    for (const Line& l : random_lines(600, -10.0f, w + 10.0f, -10.0f, h + 10.0f, 3)) {
        // A point exactly on a pixel border has no mirror image in pixels.
        const bool integer_end = std::floor(l.x1) == l.x1 || std::floor(l.y1) == l.y1 ||
                                 std::floor(l.x2) == l.x2 || std::floor(l.y2) == l.y2;
        if (integer_end || crosses_near_border(l, 1e-3)) continue;
        ++compared;
        Image original(w, h), across(w, h), upright(w, h);
        draw_line(original, l.x1, l.y1, l.x2, l.y2, kWhite);
        // Mirroring across the image, x becomes w - x, which sends column x to column w - 1 - x:
        // with w = 50, the centre 3.5 goes to 46.5 in column 46 = 49 - 3.
        draw_line(across, w - l.x1, l.y1, w - l.x2, l.y2, kWhite);
        draw_line(upright, l.x1, h - l.y1, l.x2, h - l.y2, kWhite);
        const Picture p = picture(original), pa = picture(across), pu = picture(upright);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(p[y][x], pa[y][w - 1 - x])
                    << x << ", " << y << " of (" << l.x1 << ", " << l.y1 << ") - (" << l.x2 << ", "
                    << l.y2 << ")";
                ASSERT_EQ(p[y][x], pu[h - 1 - y][x])
                    << x << ", " << y << " of (" << l.x1 << ", " << l.y1 << ") - (" << l.x2 << ", "
                    << l.y2 << ")";
            }
    }
    // Most of the 600 lines must survive the skipping, so the comparison cannot pass by comparing
    // nothing.
    EXPECT_GT(compared, 500);
}

// --- Boxes --------------------------------------------------------------------------

TEST(DrawBox, DrawsTheOutlineOnlyWhicheverCornersAreGiven) {
    const Picture none(4, "......");
    // Boxes on a 6 x 4 image, reusing LineCase with the two points as opposite corners; "thin"
    // covers only rows 1 and 2, which are then both edges and so filled, and "one column" puts
    // both x values in column 4.
    const LineCase cases[] = {
        {"box", 1.5f, 0.5f, 4.5f, 3.5f, {".####.", ".#..#.", ".#..#.", ".####."}},
        {"thin", 0.2f, 1.2f, 5.9f, 2.9f, {"......", "######", "######", "......"}},
        {"one row", 1.5f, 2.5f, 3.5f, 2.7f, {"......", "......", ".###..", "......"}},
        {"one column", 4.5f, 0.5f, 4.1f, 3.5f, {"....#.", "....#.", "....#.", "....#."}},
        {"one pixel", 2.5f, 2.5f, 2.5f, 2.5f, {"......", "......", "..#...", "......"}},
        {"left and top out", -3.0f, -0.5f, 2.5f, 2.5f, {"..#...", "..#...", "###...", "......"}},
        {"right and bottom out", 3.5f, 1.5f, 9.0f, 5.0f, {"......", "...###", "...#..", "...#.."}},
        {"sides far out", -1e30f, 1.5f, 1e30f, 3.5f, {"......", "######", "......", "######"}},
        {"around the image", -1.0f, -1.0f, 6.0f, 4.0f, none},
        {"far around", -1e30f, -3.4e38f, 1e30f, 3.4e38f, none},
        {"outside", 6.0f, 0.0f, 9.0f, 5.0f, none},
        {"NaN", kNaN, 0.0f, 3.0f, 3.0f, none},
        {"infinity", 0.0f, 0.0f, 3.0f, kInf, none},
    };
    for (const LineCase& c : cases) {
        // Every pairing of the corners: both diagonals, each given in both orders, must draw the
        // same outline.
        const float corners[][4] = {{c.x1, c.y1, c.x2, c.y2},
                                    {c.x2, c.y2, c.x1, c.y1},
                                    {c.x1, c.y2, c.x2, c.y1},
                                    {c.x2, c.y1, c.x1, c.y2}};
        for (const auto& k : corners) {
            Image image = fresh(6, 4);
            draw_box(image, k[0], k[1], k[2], k[3], kWhite);
            EXPECT_EQ(picture(image), c.expected) << c.name;
            // As for lines, the changed bounds must equal the bounds of what was drawn, even when
            // sides lie off the image.
            EXPECT_TRUE(same_rect(image.take_changed(), bounds_of_drawn(image))) << c.name;
        }
    }
}

TEST(DrawBox, LeavesTheInsideUntouched) {
    Image image(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) image.set_pixel(x, y, rgb(1, 2, 3));
    // The box's centres are rows and columns 0 and 4 of the 5 x 5 image, so only the 3 x 3 middle
    // keeps its earlier colour.
    draw_box(image, 0.5f, 0.5f, 4.5f, 4.5f, rgb(9, 9, 9));
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x) EXPECT_EQ(image.at(x, y), rgb(1, 2, 3)) << x << ", " << y;
    EXPECT_EQ(image.at(0, 2), rgb(9, 9, 9));
    EXPECT_EQ(image.at(4, 4), rgb(9, 9, 9));
}

// --- Blits and outlines -------------------------------------------------------------

// A source whose every pixel is different, and a destination with some bits already set.
Image numbered(int w, int h, std::uint32_t salt) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.pixels()[y * w + x] = salt ^ (0x010101u * (y * w + x + 1));
    return image;
}

// The outline's pixels one at a time: its rows and columns, clipped.
void plain_outline(Image& image, const BoxOutline& b, ColorRef color) {
    // BoxOutline sides are inclusive: {1, 0, 4, 3} covers columns 1 to 4 and rows 0 to 3, where
    // PixelRect's right and bottom are exclusive. set_pixel drops any parts off the image, and
    // corners are written twice.
    for (int x = b.left; x <= b.right; ++x) {
        image.set_pixel(x, b.top, color);
        image.set_pixel(x, b.bottom, color);
    }
    for (int y = b.top; y <= b.bottom; ++y) {
        image.set_pixel(b.left, y, color);
        image.set_pixel(b.right, y, color);
    }
}

// Groups of outlines drawn at once give exactly the pixels, and the changed part, of the
// outlines drawn one by one: mirror images that share rows and columns, overlapping and
// touching boxes, boxes cut by the edges, and more outlines than are merged at once.
TEST(DrawOutlines, GiveThePixelsOfTheBoxesOneByOne) {
    constexpr int kW = 40;
    constexpr int kH = 30;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-6.0f, kW + 6.0f);
    std::uniform_real_distribution<float> down(-6.0f, kH + 6.0f);
    // A third of the rounds add 10 random boxes, the rest 1 or 2, so each round draws 5, 6 or 14
    // boxes.
    for (int round = 0; round < 2000; ++round) {
        const float x1 = across(random), y1 = down(random);
        const float x2 = across(random), y2 = down(random);
        // As a figure draws them: a box and its images in both centre lines.
        std::vector<std::array<float, 4>> corners = {{x1, y1, x2, y2},
                                                     {kW - x1, y1, kW - x2, y2},
                                                     {x1, kH - y1, x2, kH - y2},
                                                     {kW - x1, kH - y1, kW - x2, kH - y2}};
        const int extra = round % 3 == 0 ? 10 : static_cast<int>(round % 3);
        for (int i = 0; i < extra; ++i)
            corners.push_back({across(random), down(random), across(random), down(random)});

        std::vector<BoxOutline> outlines;
        // A numbered background makes any extra or missing outline pixel show, since no pixel of
        // it is white to begin with.
        Image expected = numbered(kW, kH, 0x5A5A5Au);
        expected.take_changed();
        for (const auto& c : corners)
            if (const auto outline = box_outline(expected, c[0], c[1], c[2], c[3])) {
                outlines.push_back(*outline);
                plain_outline(expected, *outline, kWhite);
            }
        Image actual = numbered(kW, kH, 0x5A5A5Au);
        actual.take_changed();
        draw_outlines(actual, outlines, kWhite);
        // The whole buffer must match, so a pixel written twice or in the wrong colour is caught
        // as well as one that was missed.
        ASSERT_TRUE(std::equal(actual.pixels(), actual.pixels() + kW * kH, expected.pixels()))
            << "round " << round;
        const PixelRect want = expected.take_changed(), got = actual.take_changed();
        // The batch must report the same changed bounds as drawing the outlines one at a time.
        ASSERT_TRUE(same_rect(got, want)) << show(got) << " for " << show(want);
    }
}

// Over a picture that holds one frame's outlines, the next frame's outlines (their corners
// moved a little, as the figure moves) give the pixels of drawing them whole; outlines
// that are the same store nothing.
TEST(DrawOutlines, OverTheLastOutlinesGiveThePixelsOfDrawingThemWhole) {
    constexpr int kW = 40;
    constexpr int kH = 30;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-4.0f, kW + 4.0f);
    std::uniform_real_distribution<float> down(-4.0f, kH + 4.0f);
    std::uniform_real_distribution<float> nudge(-1.5f, 1.5f);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::array<float, 4>> before;
        for (int i = 0; i < 4; ++i)
            before.push_back({across(random), down(random), across(random), down(random)});
        // The second frame starts from the first frame's corners and, in three rounds out of four,
        // moves each corner by up to 1.5 pixels.
        std::vector<std::array<float, 4>> after = before;
        for (auto& c : after)
            for (float& v : c)
                if (round % 4 != 0) v += nudge(random);  // every fourth round: no move at all
        Image base = numbered(kW, kH, 0x123456u);
        auto outlines_of = [&](const std::vector<std::array<float, 4>>& corners) {
            std::vector<BoxOutline> outlines;
            for (const auto& c : corners)
                if (const auto o = box_outline(base, c[0], c[1], c[2], c[3]))
                    outlines.push_back(*o);
            return outlines;
        };
        // Both frames are turned into outlines before anything is drawn, so they come from the
        // same untouched image.
        const std::vector<BoxOutline> there = outlines_of(before), now = outlines_of(after);
        draw_outlines(base, there, kWhite);
        // Taking the changes here leaves only what draw_outlines_over writes to be seen below.
        base.take_changed();

        Image expected = base;
        // The reference draws the new outlines over the picture as it is, leaving the old outlines
        // in place; draw_outlines_over must end with exactly the same pixels.
        for (const BoxOutline& o : now) plain_outline(expected, o, kWhite);
        Image actual = base;
        // writes() is a counter of writes, sampled here so that the test can check that equal
        // frames do not advance it.
        const std::uint64_t writes = actual.writes();
        draw_outlines_over(actual, now, there, kWhite);
        ASSERT_TRUE(std::equal(actual.pixels(), actual.pixels() + kW * kH, expected.pixels()))
            << "round " << round;
        if (now == there) {
            ASSERT_EQ(actual.writes(), writes) << "round " << round;
            ASSERT_TRUE(actual.take_changed().empty());
        }
    }
}

TEST(DrawOutlines, OutlinesAreNoneWhereABoxDrawsNothing) {
    const Image image(6, 4);
    // Corners 1.5 .. 4.5 and 0.5 .. 3.5 fall in columns 1 to 4 and rows 0 to 3.
    EXPECT_EQ(box_outline(image, 1.5f, 0.5f, 4.5f, 3.5f), (BoxOutline{1, 0, 4, 3}));
    // Sides off the image are pulled in to one pixel outside it: the left at -3.0 becomes -1, and
    // the right at 9.0 becomes 6 on a 6-pixel-wide image, so those sides draw nothing while the
    // rows between them still reach the edges.
    EXPECT_EQ(box_outline(image, -3.0f, -0.5f, 9.0f, 2.5f), (BoxOutline{-1, -1, 6, 2}));
    // A box that lies wholly outside, one with a NaN coordinate, and any box on an image with no
    // pixels give no outline at all.
    EXPECT_EQ(box_outline(image, 6.0f, 0.0f, 9.0f, 5.0f), std::nullopt);
    EXPECT_EQ(box_outline(image, kNaN, 0.0f, 3.0f, 3.0f), std::nullopt);
    EXPECT_EQ(box_outline(Image(), 0.0f, 0.0f, 3.0f, 3.0f), std::nullopt);
}

struct BlitCase {
    const char* name;
    // Destination origin (dx, dy), source origin (sx, sy) and block size (w, h); the source part
    // outside the source image is skipped, and the matching destination pixels with it.
    int dx, dy, sx, sy, w, h;
    PixelRect expected;  // the destination pixels written
};

TEST(Blit, CopiesOrCombinesTheBlockClippedToBothImages) {
    // Destination 8 x 6, source 5 x 4.
    const BlitCase cases[] = {
        {"inside", 2, 1, 1, 1, 3, 2, {2, 1, 5, 3}},
        {"whole source", 0, 0, 0, 0, 5, 4, {0, 0, 5, 4}},
        {"beyond the source right and bottom", 1, 1, 3, 2, 9, 9, {1, 1, 3, 3}},
        {"before the source left and top", 4, 3, -2, -1, 4, 3, {6, 4, 8, 6}},
        {"beyond the destination right and bottom", 6, 4, 0, 0, 5, 4, {6, 4, 8, 6}},
        {"before the destination left and top", -3, -2, 0, 0, 5, 4, {0, 0, 2, 2}},
        {"both negative", -1, -1, -1, -1, 4, 4, {0, 0, 3, 3}},
        {"empty width", 0, 0, 0, 0, 0, 4, {}},
        {"negative size", 0, 0, 0, 0, -5, -4, {}},
        {"beyond the source", 0, 0, 5, 0, 3, 3, {}},
        {"beyond the destination", 8, 0, 0, 0, 3, 3, {}},
        {"huge offsets", INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, {}},
        {"huge negative destination", INT_MIN, INT_MIN, 0, 0, INT_MAX, INT_MAX, {}},
        {"huge size", 3, 2, 0, 0, INT_MAX, INT_MAX, {3, 2, 8, 6}},
    };
    const Image src = numbered(5, 4, 0);
    for (BlitOp op : {BlitOp::Copy, BlitOp::Or}) {
        for (const BlitCase& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << (op == BlitOp::Copy ? " (copy)" : " (or)"));
            // The destination's own values, salted differently from the source's, so that copying
            // and ORing leave different results.
            const Image before = numbered(8, 6, 0x00A05030u);
            Image dst = before;
            dst.take_changed();
            blit(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, op);
            const PixelRect changed = dst.take_changed();
            // Exactly the expected rectangle must be reported, and no more.
            EXPECT_TRUE(same_rect(changed, c.expected)) << show(changed);
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x) {
                    std::uint32_t want = before.pixels()[y * 8 + x];
                    const bool in = x >= c.expected.left && x < c.expected.right &&
                                    y >= c.expected.top && y < c.expected.bottom;
                    if (in) {
                        // The expected rectangle fixes which source pixel lands here.
                        const long long u = static_cast<long long>(c.sx) + (x - c.dx);
                        const long long v = static_cast<long long>(c.sy) + (y - c.dy);
                        const std::uint32_t from = src.pixels()[v * 5 + u];
                        want = op == BlitOp::Copy ? from : want | from;
                    }
                    // Outside the rectangle every destination pixel must keep its old value.
                    ASSERT_EQ(dst.pixels()[y * 8 + x], want) << x << ", " << y;
                }
        }
    }
}

TEST(Blit, OverlappingBlocksOfOneImageActAsIfCopiedFirst) {
    // Shifts of one or two pixels in each direction along each axis, plus none, so the source and
    // destination overlap on every side.
    const int offsets[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 1}, {-2, -1}, {0, 0}};
    for (BlitOp op : {BlitOp::Copy, BlitOp::Or}) {
        for (const auto& o : offsets) {
            Image image = numbered(6, 5, 0);
            const Image copy = image;
            // The source and the destination are the same image; the result must match a blit from
            // a copy taken beforehand, as though the block were read before any pixel of it was
            // written.
            blit(image, 1 + o[0], 1 + o[1], image, 1, 1, 4, 3, op);
            Image expected = copy;
            blit(expected, 1 + o[0], 1 + o[1], copy, 1, 1, 4, 3, op);
            EXPECT_EQ(std::vector<std::uint32_t>(image.pixels(), image.pixels() + 30),
                      std::vector<std::uint32_t>(expected.pixels(), expected.pixels() + 30))
                << o[0] << ", " << o[1];
        }
    }
}

// --- Change tracking ----------------------------------------------------------------

TEST(ChangeTracking, CollectsTheBoundsOfEveryWriteUntilTaken) {
    Image image(10, 8);
    // A new image reports its whole area once; the second take finds nothing.
    EXPECT_TRUE(same_rect(image.take_changed(), {0, 0, 10, 8}));  // a new picture
    EXPECT_TRUE(image.take_changed().empty());

    image.set_pixel(3, 2, kWhite);
    EXPECT_TRUE(same_rect(image.take_changed(), {3, 2, 4, 3}));

    image.set_pixel(3, 2, kWhite);
    draw_line(image, 5.5f, 6.5f, 8.5f, 4.5f, kWhite);
    // The pixel at (3, 2), written again, and the line over columns 5 to 8 and rows 4 to 6 unite
    // into {3, 2, 9, 7}.
    EXPECT_TRUE(same_rect(image.take_changed(), {3, 2, 9, 7}));

    draw_box(image, 0.5f, 0.5f, 1.5f, 1.5f, kWhite);
    const Image other(2, 2);
    blit(image, 8, 6, other, 0, 0, 2, 2, BlitOp::Or);
    // The box at the top left and the 2 x 2 OR blit at (8, 6) together reach both corners, so the
    // union is the whole 10 x 8 image.
    EXPECT_TRUE(same_rect(image.take_changed(), {0, 0, 10, 8}));

    // Drawing that lands nowhere leaves nothing to show.
    draw_line(image, -5.0f, -5.0f, -1.0f, -2.0f, kWhite);
    draw_box(image, 20.0f, 20.0f, 30.0f, 30.0f, kWhite);
    blit(image, 20, 20, other, 0, 0, 2, 2, BlitOp::Copy);
    EXPECT_TRUE(image.take_changed().empty());

    image.resize(4, 4);
    // Resizing marks the whole new image, here 4 x 4.
    EXPECT_TRUE(same_rect(image.take_changed(), {0, 0, 4, 4}));
}

// The write count moves with every write, drawing that lands nowhere included, and
// stays put while the image is only read.
TEST(ChangeTracking, EveryWriteCountsAndNoReadDoes) {
    const Image other(2, 2);
    struct Case {
        const char* name;
        // Each case acts on the image, with the 2 x 2 image as a source for the blit.
        void (*act)(Image&, const Image&);
        bool writes;
    };
    const Case cases[] = {
        {"set_pixel", [](Image& i, const Image&) { i.set_pixel(1, 1, kWhite); }, true},
        {"draw_line", [](Image& i, const Image&) { draw_line(i, 0, 0, 5, 3, kWhite); }, true},
        {"draw_line outside", [](Image& i, const Image&) { draw_line(i, -5, -5, -1, -2, kWhite); },
         true},
        {"draw_box", [](Image& i, const Image&) { draw_box(i, 1, 1, 4, 3, kWhite); }, true},
        {"blit", [](Image& i, const Image& o) { blit(i, 1, 1, o, 0, 0, 2, 2, BlitOp::Or); }, true},
        {"mark_changed",
         [](Image& i, const Image&) {
             // Marking a change counts as a write even though no pixel is stored.
             i.mark_changed({0, 0, 1, 1});
         },
         true},
        {"resize", [](Image& i, const Image&) { i.resize(6, 4); }, true},
        {"set_pixel outside", [](Image& i, const Image&) { i.set_pixel(-1, 1, kWhite); }, false},
        {"take_changed", [](Image& i, const Image&) { i.take_changed(); }, false},
        {"at", [](Image& i, const Image&) { (void)i.at(1, 1); }, false},
        {"box_outline", [](Image& i, const Image&) { (void)box_outline(i, 1, 1, 4, 3); }, false},
        {"blit from it",
         [](Image& i, const Image&) {
             Image to(2, 2);
             blit(to, 0, 0, i, 0, 0, 2, 2, BlitOp::Copy);
         },
         false},
    };
    for (const Case& c : cases) {
        Image image(6, 4);
        const std::uint64_t before = image.writes();
        c.act(image, other);
        // The test checks only whether the count moved, not by how much.
        EXPECT_EQ(image.writes() != before, c.writes) << c.name;
    }
}

TEST(ChangeTracking, MarkChangedUnitesClippedRectangles) {
    Image image = fresh(10, 8);
    image.mark_changed({2, 3, 4, 5});
    image.mark_changed({6, 1, 7, 2});
    // Empty because its left and right are both 5.
    image.mark_changed({5, 5, 5, 9});  // empty: ignored
    // The two non-empty rectangles unite: {2, 3, 4, 5} and {6, 1, 7, 2} give {2, 1, 7, 5}.
    EXPECT_TRUE(same_rect(image.take_changed(), {2, 1, 7, 5}));

    image.mark_changed({-100, -100, 100, 100});
    // A rectangle larger than the image is clipped to it.
    EXPECT_TRUE(same_rect(image.take_changed(), {0, 0, 10, 8}));

    image.mark_changed({12, 2, 20, 4});  // wholly outside
    EXPECT_TRUE(image.take_changed().empty());
}

// --- Changed areas -------------------------------------------------------------------

bool inside(const PixelRect& r, int x, int y) {
    // Half-open on the right and bottom, like every PixelRect in these tests.
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// What take_changed_areas promises: the areas lie within the bounding rectangle of the
// writes and do not overlap, and every pixel the writes changed (changed(x, y)) lies in
// one of them. Returns a message for the first broken promise.
template <typename Changed>
std::string check_covered(int width, int height, Changed changed,
                          const std::vector<PixelRect>& areas, const PixelRect& bounds) {
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const PixelRect& a = areas[i];
        // An empty area counts as a broken promise.
        if (a.empty()) return "an empty area";
        if (a.left < bounds.left || a.top < bounds.top || a.right > bounds.right ||
            a.bottom > bounds.bottom)
            return "area " + show(a) + " beyond the bounds " + show(bounds);
        for (std::size_t j = 0; j < i; ++j) {
            const PixelRect& b = areas[j];
            // Half-open rectangles overlap only where both ranges intersect; areas that merely
            // touch, one's right equal to the other's left, do not overlap.
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                return "areas " + show(a) + " and " + show(b) + " overlap";
        }
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (changed(x, y) && std::none_of(areas.begin(), areas.end(),
                                              [&](const PixelRect& a) { return inside(a, x, y); }))
                return "pixel " + std::to_string(x) + ", " + std::to_string(y) + " in no area";
    // The empty string means every promise held, so tests compare the result with "".
    return "";
}

// After drawing on a black image: the pixels that are not black.
std::string check_areas(const Image& image, const std::vector<PixelRect>& areas,
                        const PixelRect& bounds) {
    return check_covered(
        image.width(), image.height(), [&](int x, int y) { return image.at(x, y) != 0; }, areas,
        bounds);
}

// After drawing on any picture: the pixels that differ from it.
std::string check_changes(const Image& before, const Image& after,
                          const std::vector<PixelRect>& areas, const PixelRect& bounds) {
    return check_covered(
        after.width(), after.height(),
        [&](int x, int y) { return after.at(x, y) != before.at(x, y); }, areas, bounds);
}

long area_pixels(const std::vector<PixelRect>& areas) {
    // The sum of the areas' sizes, which counts the pixels they cover because the areas have been
    // checked not to overlap; long, since a full-HD image has about two million pixels.
    long pixels = 0;
    for (const PixelRect& a : areas)
        pixels += static_cast<long>(a.right - a.left) * (a.bottom - a.top);
    return pixels;
}

// The areas hold every pixel written, clipped at every edge, for each kind of write.
TEST(ChangedAreas, HoldEveryPixelWrittenAndNoMoreThanTheBounds) {
    // A fully white 7 x 5 source, so that every pixel a blit of it writes over a black image
    // becomes non-black and can be checked.
    const Image flake = [] {
        Image i(7, 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) i.set_pixel(x, y, kWhite);
        return i;
    }();
    struct Case {
        const char* name;
        void (*draw)(Image&, const Image&);
    };
    const Case cases[] = {
        {"one pixel", [](Image& i, const Image&) { i.set_pixel(10, 40, kWhite); }},
        {"a level line",
         [](Image& i, const Image&) { draw_line(i, 3.5f, 70.5f, 250.5f, 75.5f, kWhite); }},
        {"a steep line",
         [](Image& i, const Image&) { draw_line(i, 30.5f, 1.5f, 90.5f, 126.5f, kWhite); }},
        {"a diagonal upwards",
         [](Image& i, const Image&) { draw_line(i, 5.5f, 120.5f, 125.5f, 0.5f, kWhite); }},
        {"a line across every edge",
         [](Image& i, const Image&) { draw_line(i, -40.0f, -30.0f, 300.0f, 170.0f, kWhite); }},
        {"a line far outside on both ends",
         [](Image& i, const Image&) { draw_line(i, -1e6f, 64.2f, 1e6f, 60.7f, kWhite); }},
        {"a vertical line at the right edge",
         [](Image& i, const Image&) { draw_line(i, 255.5f, -10.0f, 255.5f, 200.0f, kWhite); }},
        {"lines at the corners, mirrored",
         [](Image& i, const Image&) {
             for (const float x : {4.0f, 252.0f})
                 for (const float y : {3.0f, 125.0f})
                     draw_line(i, x, y, 128.0f - (x - 128.0f) * 0.9f, y < 64 ? 9.0f : 119.0f,
                               kWhite);
         }},
        {"a box",
         [](Image& i, const Image&) { draw_box(i, 20.5f, 20.5f, 200.5f, 100.5f, kWhite); }},
        {"a box over the edges",
         [](Image& i, const Image&) { draw_box(i, -5.0f, 50.5f, 300.0f, 140.0f, kWhite); }},
        {"outlines over others",
         [](Image& i, const Image&) {
             const BoxOutline there[] = {{10, 10, 60, 50}};
             const BoxOutline now[] = {{10, 12, 62, 50}, {100, 60, 140, 120}};
             draw_outlines_over(i, now, there, kWhite);
         }},
        {"a blit", [](Image& i, const Image& f) { blit(i, 100, 30, f, 0, 0, 7, 5, BlitOp::Copy); }},
        {"a blit over the top left corner",
         [](Image& i, const Image& f) { blit(i, -3, -2, f, 0, 0, 7, 5, BlitOp::Or); }},
        {"a blit over the bottom right corner",
         [](Image& i, const Image& f) { blit(i, 252, 125, f, 0, 0, 7, 5, BlitOp::Copy); }},
    };
    for (const Case& c : cases) {
        // The twin receives the same drawing, and its take_changed bounds become the reference;
        // taking them from the image itself would also take its areas.
        Image image = fresh(256, 128);
        Image twin = fresh(256, 128);
        c.draw(image, flake);
        c.draw(twin, flake);
        const PixelRect bounds = twin.take_changed();
        // A stale entry, so that a take that appended instead of refilling would be caught.
        std::vector<PixelRect> areas = {{1, 2, 3, 4}};  // emptied first
        image.take_changed_areas(areas);
        ASSERT_FALSE(areas.empty()) << c.name;
        EXPECT_EQ(check_areas(image, areas, bounds), "") << c.name;
        // Taken: nothing is left, of either kind.
        image.take_changed_areas(areas);
        EXPECT_TRUE(areas.empty()) << c.name;
        EXPECT_TRUE(image.take_changed().empty()) << c.name;
    }
}

// Lines are marked band by band from where they cross the bands' borders: every pixel of
// lines of every slope and length, crossing any number of bands and chunks of any width,
// lies in an area.
TEST(ChangedAreas, HoldEveryPixelOfManyLines) {
    std::uint32_t seed = 12345;
    auto next = [&](float lo, float hi) {  // a fixed sequence on every platform
        // A linear congruential generator; the top 24 bits, divided by 2^24, give a float in 0 ..
        // 1, which is scaled into lo .. hi.
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    struct Size {
        int width, height;
    };
    // Chunks of 1, 4 and 32 pixels.
    for (const Size size : {Size{40, 300}, Size{256, 200}, Size{1920, 1080}}) {
        const auto w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        for (int i = 0; i < 300; ++i) {
            Image image = fresh(size.width, size.height);
            Image twin = fresh(size.width, size.height);
            // Ends reach a tenth beyond each side, so many lines are clipped.
            const float x1 = next(-0.1f * w, 1.1f * w), y1 = next(-0.1f * h, 1.1f * h);
            // Every third line nearly level or nearly upright, across many bands or chunks.
            const float x2 = i % 3 == 1 ? x1 + next(-3, 3) : next(-0.1f * w, 1.1f * w);
            const float y2 = i % 3 == 2 ? y1 + next(-3, 3) : next(-0.1f * h, 1.1f * h);
            draw_line(image, x1, y1, x2, y2, kWhite);
            draw_line(twin, x1, y1, x2, y2, kWhite);
            // The twin's bounds, not the image's, so the image's areas are still there to be
            // taken.
            const PixelRect bounds = twin.take_changed();
            std::vector<PixelRect> areas;
            image.take_changed_areas(areas);
            ASSERT_EQ(check_areas(image, areas, bounds), "")
                << size.width << " x " << size.height << ": " << x1 << ", " << y1 << " to " << x2
                << ", " << y2;
        }
    }
    // So many lines between two takes that marking by band stops on the way.
    Image image = fresh(256, 200);
    Image twin = fresh(256, 200);
    // Ten writes past the limit since the last take; after that only coverage is checked, since
    // the areas may then be the whole bounds.
    for (std::uint64_t i = 0; i < Image::kMostBandedWrites + 10; ++i) {
        const float x1 = next(-30, 290), y1 = next(-30, 230), x2 = next(-30, 290);
        const float y2 = next(-30, 230);
        draw_line(image, x1, y1, x2, y2, kWhite);
        draw_line(twin, x1, y1, x2, y2, kWhite);
    }
    std::vector<PixelRect> areas;
    image.take_changed_areas(areas);
    EXPECT_EQ(check_areas(image, areas, twin.take_changed()), "");
}

// Lines whose walks cross a band's border at their first or last step, where the image's
// edge is the first or last chunk of the band, and rectangles whose rows begin or end on
// band borders and span several bands, drawn over a picture: every pixel changed lies
// in an area. 256 pixels wide: chunks of 4, the last ending at the edge.
TEST(ChangedAreas, HoldEveryChangeWhereWritesMeetTheBandsBorders) {
    // The cases below are placed on rows 31, 32, 95 and 128, borders of 32-row bands; this check
    // makes them fail to compile if the band height changes.
    static_assert(ChangedBands::kBandRows == 32);
    const Image block = numbered(6, 100, 0x123456);
    struct Case {
        const char* name;
        void (*draw)(Image&, const Image&);
    };
    const Case cases[] = {
        // Row 31 at the first step, row 32 at the next.
        {"a line from the left edge, down into the next band at once",
         [](Image& i, const Image&) { draw_line(i, 0.5f, 31.5f, 100.5f, 121.5f, kWhite); }},
        {"a line from the left edge, up into the band above at once",
         [](Image& i, const Image&) { draw_line(i, 0.5f, 32.5f, 100.5f, -57.5f, kWhite); }},
        // Slope 1/2, the last step's position exactly 32: row 32 only at the right edge.
        {"a line reaching the next band at its last step, at the right edge",
         [](Image& i, const Image&) {
             draw_line(i, 195.5f, 2.0f - 0x1p-16f, 255.5f, 32.0f - 0x1p-16f, kWhite);
         }},
        {"the same line drawn from its other end",
         [](Image& i, const Image&) {
             draw_line(i, 255.5f, 32.0f - 0x1p-16f, 195.5f, 2.0f - 0x1p-16f, kWhite);
         }},
        {"a steep line from a band's last row to another's first",
         [](Image& i, const Image&) { draw_line(i, 40.5f, 31.5f, 70.5f, 128.5f, kWhite); }},
        {"a box from a band's first row to another's last",
         [](Image& i, const Image&) { draw_box(i, 20.5f, 32.5f, 250.5f, 95.5f, kWhite); }},
        {"a box from a band's last row to another's first",
         [](Image& i, const Image&) { draw_box(i, 0.5f, 31.5f, 255.5f, 128.5f, kWhite); }},
        {"a tall block over five bands",
         [](Image& i, const Image& b) { blit(i, 250, 31, b, 0, 0, 6, 100, BlitOp::Copy); }},
        {"a tall block from a band's first row to another's last",
         [](Image& i, const Image& b) { blit(i, 0, 32, b, 0, 0, 6, 96, BlitOp::Or); }},
        {"a marked rectangle over every band",
         [](Image& i, const Image&) {
             // Writing through pixels() does not track changes by itself, so the following
             // mark_changed is the only record of this column.
             for (int y = 0; y < i.height(); ++y) i.pixels()[y * i.width() + 128] = 0xFFFFFF;
             i.mark_changed({128, 0, 129, i.height()});
         }},
    };
    for (const Case& c : cases) {
        // A numbered picture rather than black, so check_changes compares against the picture
        // before the drawing and not against black.
        Image image = numbered(256, 160, 0);
        image.take_changed();
        const Image before = image;
        Image twin = image;
        c.draw(image, block);
        c.draw(twin, block);
        const PixelRect bounds = twin.take_changed();
        std::vector<PixelRect> areas;
        image.take_changed_areas(areas);
        EXPECT_EQ(check_changes(before, image, areas, bounds), "") << c.name;
    }
}

TEST(ChangedAreas, AreFarSmallerThanTheBoundsWhereWritesLieApart) {
    struct Case {
        const char* name;
        void (*draw)(Image&);
        // The most the areas may cover, as a fraction of the bounding rectangle's pixels.
        double most;  // of the bounding rectangle's pixels
    };
    const Case cases[] = {
        // A figure's four mirror images, towards the corners of a full-HD screen.
        {"mirrored short lines",
         [](Image& i) {
             // Four 60 x 40 lines near the corners: the bounds span most of the screen, while the
             // lines cover a small part of it.
             for (const auto& [x1, y1, x2, y2] :
                  std::array<std::array<float, 4>, 4>{{{100, 90, 160, 130},
                                                       {1820, 90, 1760, 130},
                                                       {100, 990, 160, 950},
                                                       {1820, 990, 1760, 950}}})
                 draw_line(i, x1, y1, x2, y2, kWhite);
         },
         0.03},
        {"a box's outline", [](Image& i) { draw_box(i, 200, 150, 1700, 900, kWhite); }, 0.15},
        {"a long diagonal", [](Image& i) { draw_line(i, 0, 0, 1919, 1079, kWhite); }, 0.1},
    };
    for (const Case& c : cases) {
        Image image = fresh(1920, 1080);
        Image twin = fresh(1920, 1080);
        c.draw(image);
        c.draw(twin);
        const PixelRect bounds = twin.take_changed();
        std::vector<PixelRect> areas;
        image.take_changed_areas(areas);
        EXPECT_EQ(check_areas(image, areas, bounds), "") << c.name;
        const long whole =
            static_cast<long>(bounds.right - bounds.left) * (bounds.bottom - bounds.top);
        // Because the areas do not overlap, their summed size is the number of pixels they cover.
        EXPECT_LE(area_pixels(areas), c.most * whole) << c.name;
    }
}

// At an unlimited frame rate a window takes the changes seldom for how much is drawn:
// then the areas are the bounds, which cost nothing to mark, until takes come often again.
TEST(ChangedAreas, TakenSeldomTheyAreTheBoundsUntilTakenOftenAgain) {
    // One figure is four writes, one per line.
    auto mirrored = [](Image& i) {  // four writes
        for (const auto& [x1, y1, x2, y2] :
             std::array<std::array<float, 4>, 4>{{{100, 90, 160, 130},
                                                  {1820, 90, 1760, 130},
                                                  {100, 990, 160, 950},
                                                  {1820, 990, 1760, 950}}})
            draw_line(i, x1, y1, x2, y2, kWhite);
    };
    Image image = fresh(1920, 1080);
    Image twin = fresh(1920, 1080);
    mirrored(twin);
    // The bounds of a single figure equal those of any number of them, since every figure draws
    // the same lines.
    const PixelRect bounds = twin.take_changed();
    const long whole = static_cast<long>(bounds.right - bounds.left) * (bounds.bottom - bounds.top);
    std::vector<PixelRect> areas;
    // Draws the given number of figures and takes the areas; coverage is checked after every take.
    auto take = [&](int figures) {
        for (int i = 0; i < figures; ++i) mirrored(image);
        image.take_changed_areas(areas);
        EXPECT_EQ(check_areas(image, areas, bounds), "") << figures << " figures";
    };
    // kOften figures make 4 * (kMostBandedWrites / 4) writes, never more than the limit; kSeldom
    // adds one figure, four writes, which always passes it.
    constexpr int kSeldom = static_cast<int>(Image::kMostBandedWrites / 4) + 1;
    constexpr int kOften = static_cast<int>(Image::kMostBandedWrites / 4);
    take(kOften);
    EXPECT_LE(area_pixels(areas), 0.03 * whole);
    take(kSeldom);
    // Past the limit the take gives a single area, the bounding rectangle itself.
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(same_rect(areas[0], bounds)) << show(areas[0]);
    take(1);  // the first take after a seldom one
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(same_rect(areas[0], bounds)) << show(areas[0]);
    take(1);
    // Two takes after the seldom one, banded areas return.
    EXPECT_LE(area_pixels(areas), 0.03 * whole);
    // A new picture is taken often from its start.
    image.resize(1920, 1080);
    // Resizing marks the whole image; this take removes that area, so the next take holds only the
    // one figure.
    image.take_changed_areas(areas);
    take(1);
    EXPECT_LE(area_pixels(areas), 0.03 * whole);
}

// The write that brings the count since the last take to kMostBandedWrites is still
// marked by band, whatever kind of write it is; so are the writes of the take after such
// a take. Each round fills the count near the top left corner and ends with the write
// below: every pixel changed lies in an area, and the areas are far smaller than the
// bounds. One write more and the area is the bounds.
TEST(ChangedAreas, TheWriteThatReachesTheMostBandedIsMarkedByBand) {
    const Image block = numbered(5, 7, 0x654321);
    struct Case {
        const char* name;
        void (*write)(Image&, const Image&);
    };
    const Case cases[] = {
        {"set_pixel", [](Image& i, const Image&) { i.set_pixel(600, 400, kWhite); }},
        {"a level line",
         [](Image& i, const Image&) { draw_line(i, 500.5f, 400.5f, 630.5f, 420.5f, kWhite); }},
        {"a steep line",
         [](Image& i, const Image&) { draw_line(i, 600.5f, 300.5f, 620.5f, 470.5f, kWhite); }},
        {"a box",
         [](Image& i, const Image&) { draw_box(i, 500.5f, 300.5f, 630.5f, 470.5f, kWhite); }},
        {"outlines over others",
         [](Image& i, const Image&) {
             const BoxOutline there[] = {{500, 300, 630, 470}};
             const BoxOutline now[] = {{500, 302, 632, 470}};
             draw_outlines_over(i, now, there, kWhite);
         }},
        {"a blit",
         [](Image& i, const Image& b) { blit(i, 600, 400, b, 0, 0, 5, 7, BlitOp::Copy); }},
        {"a marked rectangle",
         [](Image& i, const Image&) {
             i.pixels()[450 * i.width() + 610] = 0xFFFFFF;
             i.mark_changed({610, 450, 611, 451});
         }},
    };
    // One round: writes - 1 set_pixel calls near the top left corner, then the case's write, for
    // exactly `writes` writes since the last take.
    auto round = [&](const Case& c, Image& image, std::uint64_t writes) {
        const Image before = image;
        // A twin of the picture with its changes taken, so that its bounds cover only this round's
        // writes.
        Image twin = before;
        twin.take_changed();
        for (std::uint64_t i = 1; i < writes; ++i) {
            // The blue component follows the write number, so that successive writes to a pixel
            // store different colours.
            image.set_pixel(1 + static_cast<int>(i % 4), 1, rgb(1, 2, static_cast<int>(i % 256)));
            twin.set_pixel(1 + static_cast<int>(i % 4), 1, rgb(1, 2, static_cast<int>(i % 256)));
        }
        c.write(image, block);
        c.write(twin, block);
        const PixelRect bounds = twin.take_changed();
        std::vector<PixelRect> areas;
        image.take_changed_areas(areas);
        EXPECT_EQ(check_changes(before, image, areas, bounds), "") << c.name;
        return areas;
    };
    // The areas must cover under a tenth of the 640 x 480 image, which a single bounding area
    // spanning from the top left corner to the case's write would exceed.
    const long whole = 640L * 480;
    for (const Case& c : cases) {
        Image image = fresh(640, 480);
        // Two takes at exactly the limit: the second checks that the take after such a take is
        // still banded.
        for (int take = 1; take <= 2; ++take) {
            const auto areas = round(c, image, Image::kMostBandedWrites);
            EXPECT_LE(area_pixels(areas), whole / 10) << c.name << ", take " << take;
        }
        // One write more than the limit must collapse the areas into one.
        const auto areas = round(c, image, Image::kMostBandedWrites + 1);
        ASSERT_EQ(areas.size(), 1u) << c.name;
    }
}

TEST(ChangedAreas, BandsWrittenAlikeShareAnArea) {
    Image image = fresh(256, 128);
    // A vertical line through all 128 rows, crossing four 32-row bands, each of them written in
    // the same column.
    draw_line(image, 40.5f, 0.5f, 40.5f, 127.5f, kWhite);
    std::vector<PixelRect> areas;
    image.take_changed_areas(areas);
    ASSERT_EQ(areas.size(), 1u);
    // One area for all four bands, exactly as narrow as the line, since it is the column and the
    // height of the bounds.
    EXPECT_TRUE(same_rect(areas[0], {40, 0, 41, 128})) << show(areas[0]);
}

TEST(ChangedAreas, NearbyWritesInABandJoinAndFarOnesDoNot) {
    // 640 pixels wide: chunks of 16 pixels.
    Image image = fresh(640, 64);
    // Pixel 0 lies in chunk 0 and the second pixel in chunk kJoinedGap + 1, so kJoinedGap empty
    // chunks lie between them.
    image.set_pixel(0, 3, kWhite);
    image.set_pixel(16 * (ChangedBands::kJoinedGap + 1), 3, kWhite);  // a gap of kJoinedGap chunks
    image.set_pixel(600, 3, kWhite);
    std::vector<PixelRect> areas;
    image.take_changed_areas(areas);
    ASSERT_EQ(areas.size(), 2u);
    // The joined area runs from 0 to the end of the second pixel's chunk, 16 * (kJoinedGap + 2).
    EXPECT_TRUE(same_rect(areas[0], {0, 3, 16 * (ChangedBands::kJoinedGap + 2), 4}))
        << show(areas[0]);
    // The far pixel stands alone; its area starts at 592, the start of the 16-pixel chunk that
    // holds pixel 600, and ends at 601, where the bounds of all the writes end.
    EXPECT_TRUE(same_rect(areas[1], {592, 3, 601, 4})) << show(areas[1]);
}

TEST(ChangedAreas, ANewPictureIsOneAreaAndTakingTheBoundsTakesTheAreasToo) {
    // Not made with fresh, so the first take sees the whole new picture.
    Image image(300, 200);
    std::vector<PixelRect> areas;
    image.take_changed_areas(areas);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(same_rect(areas[0], {0, 0, 300, 200})) << show(areas[0]);

    draw_line(image, 10, 10, 290, 190, kWhite);
    EXPECT_FALSE(image.take_changed().empty());
    // take_changed has taken the bounds, and the areas with them.
    image.take_changed_areas(areas);
    EXPECT_TRUE(areas.empty());

    Image none;
    // An image with no pixels gives no areas, not even for being new.
    none.take_changed_areas(areas);
    EXPECT_TRUE(areas.empty());
}

}  // namespace
}  // namespace corvane
