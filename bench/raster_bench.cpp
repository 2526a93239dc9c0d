// The rasterizer against the limit: the same pixels stored by the plainest code
// (bare_stores.h), shape by shape in the same order. Compare the per_pixel figures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/bare_stores.h"
#include "common/image.h"

namespace {

using corvane::Image;
using namespace corvane::bench;

constexpr int kShapes = 1024;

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

corvane::ColorRef color_of(int i) {
    return static_cast<corvane::ColorRef>(0x10305 * (i + 1)) & 0xFFFFFF;
}

BareStores line_stores(const std::vector<Shape>& lines) {
    const Image image(kWidth, kHeight);
    BareStores stores;
    for (int i = 0; i < kShapes; ++i) {
        stores.begin(color_of(i));
        stores.add_line(image, lines[i]);
    }
    return stores;
}

BareStores box_stores(const std::vector<Shape>& boxes) {
    const Image image(kWidth, kHeight);
    BareStores stores;
    for (int i = 0; i < kShapes; ++i) {
        stores.begin(color_of(i));
        const Shape& s = boxes[i];
        if (const auto outline = corvane::box_outline(image, s.x1, s.y1, s.x2, s.y2))
            stores.add_outlines(image, std::span(&*outline, 1));
    }
    return stores;
}

void report(benchmark::State& state, std::size_t pixels_per_pass) {
    const auto pixels = static_cast<std::int64_t>(pixels_per_pass);
    state.SetItemsProcessed(state.iterations() * pixels);
    // Time per pixel, shown in seconds with a unit prefix (such as 1.2ns).
    state.counters["per_pixel"] = benchmark::Counter(
        static_cast<double>(pixels),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
    report(state, line_stores(lines).pixels());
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
    report(state, box_stores(boxes).pixels());
}

void bare_stores(benchmark::State& state, const BareStores& stores) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        stores.store_all(pixels.data(), kWidth);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    report(state, stores.pixels());
}

void BM_BareStoreLines(benchmark::State& state) {
    bare_stores(state, line_stores(random_shapes(0.05f, 1)));
}

void BM_BareStoreBoxes(benchmark::State& state) {
    bare_stores(state, box_stores(random_shapes(0.0f, 2)));
}

BENCHMARK(BM_DrawLine);
BENCHMARK(BM_BareStoreLines);
BENCHMARK(BM_DrawBox);
BENCHMARK(BM_BareStoreBoxes);

}  // namespace
