#pragma once

// The pixels of lines and boxes as the rasterizer stores them, as offsets into a
// 1920 x 1080 picture: bare store loops over them show the limit of the machine's memory,
// against which the rasterizer and the frame code are measured.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace corvane::bench {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;

struct Shape {
    float x1, y1, x2, y2;
};

// The pixel offsets of shapes in drawing order, and where each shape's pixels start.
struct Runs {
    std::vector<std::uint32_t> offsets;
    std::vector<std::size_t> starts;  // one entry a shape, then the end

    void add_line(const Shape& s);  // one pixel per centre along the major axis, and both ends
    void add_box(const Shape& s);   // top and bottom rows, then left and right columns
    void finish() { starts.push_back(offsets.size()); }
    std::size_t shapes() const { return starts.size() - 1; }

private:
    void add_pixel(long x, long y) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
            offsets.push_back(static_cast<std::uint32_t>(y * kWidth + x));
    }
};

inline void Runs::add_line(const Shape& s) {
    starts.push_back(offsets.size());
    const bool x_major = std::fabs(s.x2 - s.x1) >= std::fabs(s.y2 - s.y1);
    double a1 = x_major ? s.x1 : s.y1, b1 = x_major ? s.y1 : s.x1;
    double a2 = x_major ? s.x2 : s.y2, b2 = x_major ? s.y2 : s.x2;
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    auto add = [&](double a, double b) {
        const long ia = std::lround(std::floor(a)), ib = std::lround(std::floor(b));
        add_pixel(x_major ? ia : ib, x_major ? ib : ia);
    };
    add(a1, b1);
    for (double c = std::ceil(a1 - 0.5) + 0.5; c <= a2; c += 1.0)
        add(c, b1 + (c - a1) * (b2 - b1) / (a2 - a1));
    add(a2, b2);
}

inline void Runs::add_box(const Shape& s) {
    starts.push_back(offsets.size());
    const long c1 = std::lround(std::floor(std::min(s.x1, s.x2)));
    const long c2 = std::lround(std::floor(std::max(s.x1, s.x2)));
    const long r1 = std::lround(std::floor(std::min(s.y1, s.y2)));
    const long r2 = std::lround(std::floor(std::max(s.y1, s.y2)));
    for (long r : {r1, r2})
        for (long c = c1; c <= c2; ++c) add_pixel(c, r);
    for (long c : {c1, c2})
        for (long r = r1; r <= r2; ++r) add_pixel(c, r);
}

// Stores every pixel of the runs, shape i in colour color(i): the bare loop.
template <typename Color>
void store_runs(std::uint32_t* base, const Runs& runs, Color color) {
    const std::uint32_t* const offsets = runs.offsets.data();
    for (std::size_t i = 0; i < runs.shapes(); ++i) {
        const std::uint32_t px = color(i);
        for (std::size_t k = runs.starts[i], end = runs.starts[i + 1]; k < end; ++k)
            base[offsets[k]] = px;
    }
}

}  // namespace corvane::bench
