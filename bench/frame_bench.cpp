// The real frame code at 1920 x 1080 for every draw style, beside its limit: the same
// frames' pixels written by a bare store loop. Compare per_pixel (or per_frame) of
// BM_Frame/<style> with BM_StoreLimit/<style>; BM_Frame/nothing_drawn is every stage
// but the drawing (settings reads, scheme, motion, drift, the random draws).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/pixel_runs.h"
#include "common/random.h"
#include "platform/sim/sim_window_layer.h"
#include "render/draw_styles.h"
#include "render/render_loop.h"
#include "settings/form2_design.h"

namespace {

using namespace corvane;
using namespace corvane::bench;

constexpr int kNoStyle = -1;
// Both benchmarks go round the same frames, so they write the same pixels.
constexpr int kCycle = 256;

class BenchHost final : public RenderHost, public FormEvents {
public:
    BenchHost() : form2(kForm2Design, *this) {}
    Form& load_settings_if_needed() override { return form2; }
    void save_settings() override {}
    bool restart_startup() override { return false; }
    void button_clicked(int) override {}
    void activated() override {}
    void closed_by_user() override {}
    Form form2;
};

// The render loop on a simulated full screen with a random start and full-screen speeds.
struct Rig {
    explicit Rig(int style)
        : layer(kWidth, kHeight, std::filesystem::temp_directory_path(),
                std::filesystem::temp_directory_path()),
          random(2024),
          loop(layer, state, random, host) {
        auto velocity = [&] { return (random.next() - 0.5f) / 4.0f; };
        state.VX1 = velocity(), state.VY1 = velocity();
        state.VX2 = velocity(), state.VY2 = velocity();
        auto place = [&](int extent) {
            return std::floor(random.next() * static_cast<float>(extent));
        };
        state.X1 = place(kWidth), state.Y1 = place(kHeight);
        state.X2 = place(kWidth), state.Y2 = place(kHeight);
        state.VRed = random.next() - 0.5f, state.VGreen = random.next() - 0.5f;
        state.VBlue = random.next() - 0.5f;
        if (style == kNoStyle) {
            host.form2.set_value(Option1, 0);
        } else {
            host.form2.select(style);
        }
        host.form2.select(Option10);
        loop.set_up();
        start_state = state;
        start_random = random;
    }

    void back_to_start() {
        state = start_state;
        random = start_random;
    }

    // The pixels of each frame of the cycle, from the figure each frame draws.
    std::vector<Runs> cycle_pixels() {
        std::vector<Runs> frames(kCycle);
        for (Runs& runs : frames) {
            const Figure figure = plan_figure(host.form2, state, kWidth, kHeight);
            for (const Stroke& s : figure.calls()) {
                const Shape shape{s.x1, s.y1, s.x2, s.y2};
                if (s.shape == Stroke::Shape::Box) {
                    runs.add_box(shape);
                } else {
                    runs.add_line(shape);
                }
            }
            runs.finish();
            loop.frame();
        }
        back_to_start();
        return frames;
    }

    sim::SimWindowLayer layer;
    BenchHost host;
    RenderState state;
    Random random;
    RenderLoop loop;
    RenderState start_state;
    Random start_random;
};

std::size_t pixel_count(const std::vector<Runs>& frames) {
    std::size_t pixels = 0;
    for (const Runs& runs : frames) pixels += runs.offsets.size();
    return pixels;
}

void report(benchmark::State& bench, std::size_t pixels_per_cycle) {
    bench.SetItemsProcessed(bench.iterations());
    // Inverted rates read as time per frame and per pixel ("3.1us", "0.9ns").
    const auto time_per = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    bench.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(bench.iterations()), time_per);
    const double pixels = static_cast<double>(bench.iterations()) / kCycle * pixels_per_cycle;
    if (pixels > 0) bench.counters["per_pixel"] = benchmark::Counter(pixels, time_per);
}

void BM_Frame(benchmark::State& bench, int style) {
    auto rig = std::make_unique<Rig>(style);
    const std::size_t pixels = pixel_count(rig->cycle_pixels());
    int frame = 0;
    for (auto _ : bench) {
        rig->loop.frame();
        if (++frame == kCycle) {
            rig->back_to_start();
            frame = 0;
        }
    }
    report(bench, pixels);
}

void BM_StoreLimit(benchmark::State& bench, int style) {
    auto rig = std::make_unique<Rig>(style);
    const std::vector<Runs> frames = rig->cycle_pixels();
    std::vector<std::uint32_t> image(static_cast<std::size_t>(kWidth) * kHeight);
    int frame = 0;
    for (auto _ : bench) {
        store_runs(image.data(), frames[frame], [frame](std::size_t) { return 0x10305u * frame; });
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
        if (++frame == kCycle) frame = 0;
    }
    report(bench, pixel_count(frames));
}

BENCHMARK_CAPTURE(BM_Frame, lines, static_cast<int>(Option1));
BENCHMARK_CAPTURE(BM_StoreLimit, lines, static_cast<int>(Option1));
BENCHMARK_CAPTURE(BM_Frame, boxes, static_cast<int>(Option2));
BENCHMARK_CAPTURE(BM_StoreLimit, boxes, static_cast<int>(Option2));
BENCHMARK_CAPTURE(BM_Frame, crosshatch, static_cast<int>(Option3));
BENCHMARK_CAPTURE(BM_StoreLimit, crosshatch, static_cast<int>(Option3));
BENCHMARK_CAPTURE(BM_Frame, webs, static_cast<int>(Option4));
BENCHMARK_CAPTURE(BM_StoreLimit, webs, static_cast<int>(Option4));
BENCHMARK_CAPTURE(BM_Frame, nothing_drawn, kNoStyle);

}  // namespace
