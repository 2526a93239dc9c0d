// The real frame code at 1920 x 1080 for every draw style, beside its limit: the same
// frames' pixels written by the plainest stores (bare_stores.h). Each run is 100,000 frames
// of motion, from four starts of 25,000 frames, each on a black picture. The limit skips a
// frame whose boxes and colour are the last frame's, as the frame code does: such a frame
// writes nothing new. Where only some of the boxes' rows and columns stay, the frame code
// stores just the others while the limit stores the boxes whole, so Boxes and Crosshatch
// can pass their limit. BM_Frame/nothing_drawn is every stage but the drawing (settings
// reads, scheme, motion, drift, the random draws). BM_FrameTaken is BM_Frame with the
// changed areas taken as a window takes them at the classic pace.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/bare_stores.h"
#include "common/random.h"
#include "frontends/sim/sim_window_layer.h"
#include "render/color_schemes.h"
#include "render/draw_styles.h"
#include "render/render_loop.h"
#include "settings/settings.h"

namespace {

using namespace corvane;
using namespace corvane::bench;

constexpr std::array<unsigned, 4> kSeeds = {2024, 7, 99, 31337};
constexpr int kFramesPerStart = 25000;

class BenchHost final : public RenderHost {
public:
    Settings& load_settings_if_needed() override { return settings; }
    bool settings_wait() const override { return false; }
    void save_settings() override {}
    void settings_changed() override {}
    bool restart_startup() override { return false; }
    bool ended() const override { return false; }
    Settings settings;
};

// The render loop on a simulated full screen with a random start and full-screen speeds.
struct Rig {
    Rig(DrawStyle style, unsigned seed)
        : layer(kWidth, kHeight, std::filesystem::temp_directory_path(),
                std::filesystem::temp_directory_path()),
          random(seed),
          loop(layer, &layer, state, random, host) {
        auto velocity = [&] { return (random.next() - 0.5f) / 4.0f; };
        state.vx1 = velocity(), state.vy1 = velocity();
        state.vx2 = velocity(), state.vy2 = velocity();
        auto place = [&](int extent) {
            return std::floor(random.next() * static_cast<float>(extent));
        };
        state.x1 = place(kWidth), state.y1 = place(kHeight);
        state.x2 = place(kWidth), state.y2 = place(kHeight);
        state.red_drift = random.next() - 0.5f, state.green_drift = random.next() - 0.5f;
        state.blue_drift = random.next() - 0.5f;
        // The figure only: no automatic change, no snowflakes, no trees.
        host.settings = {.style = style, .scheme = ColorScheme::Starburst};
        loop.set_up();
        start_state = state;
        start_random = random;
    }

    // The start again, on a black picture.
    void back_to_start() {
        state = start_state;
        random = start_random;
        layer.surface().resize(kWidth, kHeight);
    }

    // The stores of every frame from the start, from the figure each frame draws; a frame
    // whose boxes and colour are the last frame's stores no boxes.
    BareStores frame_stores() {
        back_to_start();
        BareStores stores;
        const Image& image = layer.surface();
        std::vector<BoxOutline> boxes, last_boxes;
        ColorRef last_color = 0;
        for (int frame = 0; frame < kFramesPerStart; ++frame) {
            // The colour as the scheme leaves it for drawing.
            RenderState drawn = state;
            apply_color_scheme(host.settings.scheme, {state.red, state.green, state.blue}, drawn);
            const Figure figure = plan_figure(host.settings.style, drawn, kWidth, kHeight);
            stores.begin(figure.color);
            boxes.clear();
            for (const Stroke& s : figure.calls()) {
                if (s.shape == Stroke::Shape::Line) {
                    stores.add_line(image, {s.x1, s.y1, s.x2, s.y2});
                } else if (const auto outline = box_outline(image, s.x1, s.y1, s.x2, s.y2)) {
                    boxes.push_back(*outline);
                }
            }
            if (frame == 0 || boxes != last_boxes || figure.color != last_color)
                stores.add_outlines(image, boxes);
            std::swap(boxes, last_boxes);
            last_color = figure.color;
            loop.step();
        }
        return stores;
    }

    sim::SimWindowLayer layer;
    BenchHost host;
    RenderState state;
    Random random;
    RenderLoop loop;
    RenderState start_state;
    Random start_random;
};

std::vector<std::unique_ptr<Rig>> rigs_for(DrawStyle style) {
    std::vector<std::unique_ptr<Rig>> rigs;
    for (const unsigned seed : kSeeds) rigs.push_back(std::make_unique<Rig>(style, seed));
    return rigs;
}

void report(benchmark::State& bench, std::size_t pixels_per_run) {
    const double frames = static_cast<double>(bench.iterations()) * kSeeds.size() * kFramesPerStart;
    bench.SetItemsProcessed(static_cast<std::int64_t>(frames));
    // Inverted rates read as time per frame and per pixel ("3.1us", "0.9ns").
    const auto time_per = benchmark::Counter::kIsRate | benchmark::Counter::kInvert;
    bench.counters["per_frame"] = benchmark::Counter(frames, time_per);
    const double pixels = static_cast<double>(bench.iterations()) * pixels_per_run;
    if (pixels > 0) bench.counters["per_pixel"] = benchmark::Counter(pixels, time_per);
}

void BM_Frame(benchmark::State& bench, DrawStyle style) {
    auto rigs = rigs_for(style);
    std::size_t pixels = 0;
    for (auto& rig : rigs) pixels += rig->frame_stores().pixels();
    for (auto _ : bench) {
        for (auto& rig : rigs) {
            bench.PauseTiming();
            rig->back_to_start();
            bench.ResumeTiming();
            for (int frame = 0; frame < kFramesPerStart; ++frame) rig->loop.step();
        }
    }
    report(bench, pixels);
}

// The frames as at the classic pace on a 60 Hz display: a window takes the changed
// areas after every 16 frames, so every write is marked by band (BM_Frame, where nothing
// takes them, marks only its first writes so).
constexpr int kFramesPerPresent = 16;

void BM_FrameTaken(benchmark::State& bench, DrawStyle style) {
    auto rigs = rigs_for(style);
    std::vector<PixelRect> areas;
    std::size_t area_count = 0;
    for (auto _ : bench) {
        for (auto& rig : rigs) {
            bench.PauseTiming();
            rig->back_to_start();
            bench.ResumeTiming();
            for (int frame = 0; frame < kFramesPerStart; ++frame) {
                rig->loop.step();
                if (frame % kFramesPerPresent == kFramesPerPresent - 1) {
                    rig->layer.surface().take_changed_areas(areas);
                    area_count += areas.size();
                }
            }
        }
    }
    benchmark::DoNotOptimize(area_count);
    report(bench, 0);
}

void BM_StoreLimit(benchmark::State& bench, DrawStyle style) {
    auto rigs = rigs_for(style);
    std::vector<BareStores> stores;
    std::size_t pixels = 0;
    for (auto& rig : rigs) {
        stores.push_back(rig->frame_stores());
        pixels += stores.back().pixels();
        // The limit must write the frame code's very pixels.
        Image bare(kWidth, kHeight);
        stores.back().store_all(bare.pixels(), kWidth);
        rig->back_to_start();
        for (int frame = 0; frame < kFramesPerStart; ++frame) rig->loop.step();
        const Image& drawn = rig->layer.surface();
        if (!std::equal(drawn.pixels(), drawn.pixels() + kWidth * kHeight, bare.pixels())) {
            bench.SkipWithError("the limit's pixels differ from the frame code's");
            return;
        }
    }
    std::vector<std::uint32_t> image(static_cast<std::size_t>(kWidth) * kHeight);
    for (auto _ : bench) {
        for (const BareStores& s : stores) {
            bench.PauseTiming();
            std::fill(image.begin(), image.end(), 0u);
            bench.ResumeTiming();
            s.store_all(image.data(), kWidth);
            benchmark::DoNotOptimize(image.data());
            benchmark::ClobberMemory();
        }
    }
    report(bench, pixels);
}

// Each run is long already: a few are enough.
constexpr int kRuns = 3;

BENCHMARK_CAPTURE(BM_Frame, lines, DrawStyle::Lines)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_StoreLimit, lines, DrawStyle::Lines)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_Frame, boxes, DrawStyle::Boxes)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_StoreLimit, boxes, DrawStyle::Boxes)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_Frame, crosshatch, DrawStyle::Crosshatch)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_StoreLimit, crosshatch, DrawStyle::Crosshatch)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_Frame, webs, DrawStyle::Webs)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_StoreLimit, webs, DrawStyle::Webs)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_FrameTaken, lines, DrawStyle::Lines)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_FrameTaken, boxes, DrawStyle::Boxes)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_FrameTaken, crosshatch, DrawStyle::Crosshatch)->Iterations(kRuns);
BENCHMARK_CAPTURE(BM_FrameTaken, webs, DrawStyle::Webs)->Iterations(kRuns);
// Ellipses has no figure.
BENCHMARK_CAPTURE(BM_Frame, nothing_drawn, DrawStyle::Ellipses)->Iterations(kRuns);

}  // namespace
