// The real frame code at 1920 x 1080: frames per second for each draw style, and the
// cost of a frame with nothing drawn (settings reads, scheme, motion, drift, draws).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/random.h"
#include "platform/sim/sim_window_layer.h"
#include "render/render_loop.h"
#include "settings/form2_design.h"

namespace {

using namespace corvane;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class BenchHost final : public RenderHost, public FormEvents {
public:
    BenchHost() : form2(kForm2Design, *this) {}
    Form& live_settings() override { return form2; }
    void save_settings() override {}
    bool restart_startup() override { return false; }
    void button_clicked(int) override {}
    void activated() override {}
    void closed_by_user() override {}
    Form form2;
};

// Pixels one frame writes, counted from the figure's corners the way the line walker
// does: one pixel per step along the longer axis, both ends included.
long line_pixels(float x1, float y1, float x2, float y2) {
    const float dx = std::fabs(std::floor(x2) - std::floor(x1));
    const float dy = std::fabs(std::floor(y2) - std::floor(y1));
    return static_cast<long>(std::max(dx, dy)) + 1;
}

long figure_pixels(int style, const RenderState& s) {
    const float W = kWidth, H = kHeight;
    const float xs1[] = {s.X1, W - s.X1, s.X1, W - s.X1};
    const float ys1[] = {s.Y1, s.Y1, H - s.Y1, H - s.Y1};
    const float xs2[] = {s.X2, W - s.X2, s.X2, W - s.X2};
    const float ys2[] = {s.Y2, s.Y2, H - s.Y2, H - s.Y2};
    const long segment = line_pixels(s.X1, s.Y1, s.X2, s.Y2);
    const long box = 2 * (line_pixels(s.X1, 0, s.X2, 0) + line_pixels(0, s.Y1, 0, s.Y2));
    const long diagonal = line_pixels(s.X1, s.Y2, s.X2, s.Y1);
    switch (style) {
        case Option1:
            return 4 * segment;
        case Option2:
            return 4 * box;
        case Option3:
            return 4 * (box + segment + diagonal);
        case Option4: {
            long sum = 0;
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b) sum += line_pixels(xs1[a], ys1[a], xs2[b], ys2[b]);
            return sum;
        }
        default:
            return 0;
    }
}

// Frames of one style with a random start and the full-screen speeds, bouncing.
void BM_Frame(benchmark::State& bench, int style) {
    const auto folder = std::filesystem::temp_directory_path();
    sim::SimWindowLayer layer(kWidth, kHeight, folder, folder);
    BenchHost host;
    RenderState state;
    Random random(2024);
    auto velocity = [&] { return (random.next() - 0.5f) / 4.0f; };
    state.VX1 = velocity(), state.VY1 = velocity(), state.VX2 = velocity(), state.VY2 = velocity();
    state.X1 = std::floor(random.next() * kWidth), state.Y1 = std::floor(random.next() * kHeight);
    state.X2 = std::floor(random.next() * kWidth), state.Y2 = std::floor(random.next() * kHeight);
    state.VRed = random.next() - 0.5f, state.VGreen = random.next() - 0.5f;
    state.VBlue = random.next() - 0.5f;
    if (style >= 0) {
        host.form2.select(style);
    } else {
        host.form2.set_value(Option1, 0);  // no style selected: nothing is drawn
    }
    host.form2.select(Option10);

    RenderLoop loop(layer, state, random, host);
    loop.set_up();
    long pixels = 0;
    for (auto _ : bench) {
        pixels += figure_pixels(style, state);
        loop.frame();
    }
    bench.SetItemsProcessed(bench.iterations());
    // Inverted rates read as time per frame and per pixel ("3.1us", "0.9ns").
    const auto kTimePer = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    bench.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), kTimePer);
    if (pixels > 0)
        bench.counters["per_pixel"] = benchmark::Counter(static_cast<double>(pixels), kTimePer);
}

BENCHMARK_CAPTURE(BM_Frame, lines, static_cast<int>(Option1));
BENCHMARK_CAPTURE(BM_Frame, boxes, static_cast<int>(Option2));
BENCHMARK_CAPTURE(BM_Frame, crosshatch, static_cast<int>(Option3));
BENCHMARK_CAPTURE(BM_Frame, webs, static_cast<int>(Option4));
BENCHMARK_CAPTURE(BM_Frame, nothing_drawn, -1);

}  // namespace
