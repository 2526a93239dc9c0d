// The rasterizer against the limit: the same pixels stored by a bare loop over
// precomputed offsets, in the same order. Compare the per_pixel figures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench/pixel_runs.h"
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

Runs line_runs(const std::vector<Shape>& lines) {
    Runs runs;
    for (const Shape& s : lines) runs.add_line(s);
    runs.finish();
    return runs;
}

Runs box_runs(const std::vector<Shape>& boxes) {
    Runs runs;
    for (const Shape& s : boxes) runs.add_box(s);
    runs.finish();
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
    for (auto _ : state) {
        store_runs(pixels.data(), runs,
                   [](std::size_t i) { return color_of(static_cast<int>(i)); });
        benchmark::DoNotOptimize(pixels.data());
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
