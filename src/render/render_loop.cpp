#include "render/render_loop.h"

#include "render/color_schemes.h"
#include "render/draw_styles.h"
#include "render/motion.h"
#include "settings/automatic_change.h"

namespace corvane {

namespace {
constexpr float kRestartOdds = 0.0001f;
constexpr int kMarkerX = 144;
constexpr int kMarkerY = 108;
constexpr ColorRef kMarkerColor = rgb(29, 156, 203);
constexpr std::int16_t kLastSnowflake = kSnowflakeCount - 1;
constexpr std::int16_t kNoSnowflakes = -1;
constexpr std::int16_t kFramesBetweenSnowfalls = 10;  // the flakes fall every eleventh frame
constexpr float kTreeOdds = 0.01f;
}  // namespace

void RenderLoop::run() {
    for (;;) {
        set_up();
        while (frame()) {
        }
    }
}

void RenderLoop::set_up() {
    const Settings& settings = host_.load_settings_if_needed();
    state_.ColorRate = color_rate(static_cast<std::int16_t>(settings.density));
    LastFlake = kNoSnowflakes;
    SnowTick = 0;
    if (settings.snowflakes) {
        LastFlake = kLastSnowflake;
        snowfall_.set_up(LastFlake, random_, layer_.surface());
    }
    // An activation while the set-up ran (the first run's screen closing) is answered by
    // this very set-up.
    start_over_ = false;
}

// The dialog is taken once before the yield and, only when the tree test needs it, once
// after: the yield may close it, and the next take loads it again.
bool RenderLoop::frame() {
    frame_start_ = {state_.Red, state_.Green, state_.Blue};
    Settings& settings = host_.load_settings_if_needed();
    apply_color_scheme(settings.scheme, frame_start_, state_);
    Image& surface = layer_.surface();
    draw_figure(settings.style, state_, surface, last_figure_);
    move_endpoints(state_, static_cast<float>(surface.width()),
                   static_cast<float>(surface.height()));
    drift_color(state_, frame_start_);

    if (random_.next() < kRestartOdds && host_.restart_startup()) return false;
    const Settings before = settings;
    if (automatic_change(settings, random_)) host_.save_settings();
    if (settings != before) host_.settings_changed();

    layer_.yield();
    if (start_over_) return false;

    present_preview();
    holiday_extras();
    return true;
}

void RenderLoop::present_preview() {
    if (layer_.is_visible() || state_.PreviewParent == 0) return;
    const Image& surface = layer_.surface();
    layer_.copy_to_window(state_.PreviewParent, surface, surface.width(), surface.height());
    layer_.set_window_pixel(state_.PreviewParent, kMarkerX, kMarkerY, kMarkerColor);
}

void RenderLoop::holiday_extras() {
    Image& surface = layer_.surface();
    if (++SnowTick > kFramesBetweenSnowfalls) {
        snowfall_.fall(LastFlake, random_, surface);
        SnowTick = 0;
    }
    if (random_.next() < kTreeOdds && host_.load_settings_if_needed().trees)
        stamp_tree(random_, surface);
}

}  // namespace corvane
