// The rasterizer against the limit: the same pixels stored by a bare loop over
// precomputed offsets, in the same order. Compare the per_pixel figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "common/image.h"

namespace {

using corvane::Image;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kShapes = 1024;

struct Shape {
    float x1, y1, x2, y2;
};

// Corners anywhere on the screen and a little beyond it: lines of every direction and
// of lengths from a few pixels to the whole screen, as the figures draw them.
std::vector<Shape> random_shapes(float margin, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> x(-margin * kWidth, (1 + margin) * kWidth);
    std::uniform_real_distribution<float> y(-margin * kHeight, (1 + margin) * kHeight);
    std::vector<Shape> shapes;
    for (int i = 0; i < kShapes; ++i) shapes.push_back({x(rng), y(rng), x(rng), y(rng)});
    return shapes;
}

// The pixel offsets of each shape in drawing order, and where each shape's run starts.
struct Runs {
    std::vector<std::uint32_t> offsets;
    std::vector<std::size_t> starts;  // kShapes + 1 entries
};

void add_pixel(Runs& runs, long x, long y) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
        runs.offsets.push_back(static_cast<std::uint32_t>(y * kWidth + x));
}

// One pixel per centre along the major axis plus the end pixels, in plain doubles.
Runs line_runs(const std::vector<Shape>& lines) {
    Runs runs;
    for (const Shape& s : lines) {
        runs.starts.push_back(runs.offsets.size());
        const bool x_major = std::fabs(s.x2 - s.x1) >= std::fabs(s.y2 - s.y1);
        double a1 = x_major ? s.x1 : s.y1, b1 = x_major ? s.y1 : s.x1;
        double a2 = x_major ? s.x2 : s.y2, b2 = x_major ? s.y2 : s.x2;
        if (a1 > a2) {
            std::swap(a1, a2);
            std::swap(b1, b2);
        }
        auto add = [&](double a, double b) {
            const long ia = std::lround(std::floor(a)), ib = std::lround(std::floor(b));
            add_pixel(runs, x_major ? ia : ib, x_major ? ib : ia);
        };
        add(a1, b1);
        for (double c = std::ceil(a1 - 0.5) + 0.5; c <= a2; c += 1.0)
            add(c, b1 + (c - a1) * (b2 - b1) / (a2 - a1));
        add(a2, b2);
    }
    runs.starts.push_back(runs.offsets.size());
    return runs;
}

// Top and bottom rows, then left and right columns, as draw_box stores them.
Runs box_runs(const std::vector<Shape>& boxes) {
    Runs runs;
    for (const Shape& s : boxes) {
        runs.starts.push_back(runs.offsets.size());
        const long c1 = std::lround(std::floor(std::min(s.x1, s.x2)));
        const long c2 = std::lround(std::floor(std::max(s.x1, s.x2)));
        const long r1 = std::lround(std::floor(std::min(s.y1, s.y2)));
        const long r2 = std::lround(std::floor(std::max(s.y1, s.y2)));
        for (long r : {r1, r2})
            for (long c = c1; c <= c2; ++c) add_pixel(runs, c, r);
        for (long c : {c1, c2})
            for (long r = r1; r <= r2; ++r) add_pixel(runs, c, r);
    }
    runs.starts.push_back(runs.offsets.size());
    return runs;
}

void report(benchmark::State& state, std::size_t pixels_per_pass) {
    const auto pixels = static_cast<std::int64_t>(pixels_per_pass);
    state.SetItemsProcessed(state.iterations() * pixels);
    // Time per pixel, shown in seconds with a unit prefix (such as 1.2ns).
    state.counters["per_pixel"] = benchmark::Counter(
        static_cast<double>(pixels),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

corvane::ColorRef color_of(int i) {
    return static_cast<corvane::ColorRef>(0x10305 * (i + 1)) & 0xFFFFFF;
}

void BM_DrawLine(benchmark::State& state) {
    const std::vector<Shape> lines = random_shapes(0.05f, 1);
    Image image(kWidth, kHeight);
    for (auto _ : state) {
        for (int i = 0; i < kShapes; ++i) {
            const Shape& s = lines[i];
            corvane::draw_line(image, s.x1, s.y1, s.x2, s.y2, color_of(i));
        }
        benchmark::DoNotOptimize(image.pixels());
        benchmark::ClobberMemory();
    }
    report(state, line_runs(lines).offsets.size());
}

void BM_DrawBox(benchmark::State& state) {
    const std::vector<Shape> boxes = random_shapes(0.0f, 2);
    Image image(kWidth, kHeight);
    for (auto _ : state) {
        for (int i = 0; i < kShapes; ++i) {
            const Shape& s = boxes[i];
            corvane::draw_box(image, s.x1, s.y1, s.x2, s.y2, color_of(i));
        }
        benchmark::DoNotOptimize(image.pixels());
        benchmark::ClobberMemory();
    }
    report(state, box_runs(boxes).offsets.size());
}

void bare_stores(benchmark::State& state, const Runs& runs) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    std::uint32_t* const base = pixels.data();
    const std::uint32_t* const offsets = runs.offsets.data();
    for (auto _ : state) {
        for (int i = 0; i < kShapes; ++i) {
            const std::uint32_t px = color_of(i);
            for (std::size_t k = runs.starts[i], end = runs.starts[i + 1]; k < end; ++k)
                base[offsets[k]] = px;
        }
        benchmark::DoNotOptimize(base);
        benchmark::ClobberMemory();
    }
    report(state, runs.offsets.size());
}

void BM_BareStoreLines(benchmark::State& state) {
    bare_stores(state, line_runs(random_shapes(0.05f, 1)));
}

void BM_BareStoreBoxes(benchmark::State& state) {
    bare_stores(state, box_runs(random_shapes(0.0f, 2)));
}

BENCHMARK(BM_DrawLine);
BENCHMARK(BM_BareStoreLines);
BENCHMARK(BM_DrawBox);
BENCHMARK(BM_BareStoreBoxes);

}  // namespace

BENCHMARK_MAIN();
