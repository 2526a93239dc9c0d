#include "render/render_loop.h"

#include "render/color_schemes.h"
#include "render/draw_styles.h"
#include "render/motion.h"
#include "settings/automatic_change.h"

namespace corvane {

namespace {
constexpr std::int16_t kLastSnowflake = kSnowflakeCount - 1;
constexpr std::int16_t kNoSnowflakes = -1;
}  // namespace

Next RenderLoop::step() {
    if (host_.ended()) return Next::End;
    if (set_up_due_) {
        if (!set_up()) return host_.ended() ? Next::End : Next::Wait;
    } else if (rest_of_frame_due_) {
        finish_frame();
    }
    if (host_.ended()) return Next::End;
    return frame();
}

void RenderLoop::reset() {
    snowfall_ = {};
    last_figure_ = {};
    set_up_due_ = true;
    rest_of_frame_due_ = false;
}

bool RenderLoop::set_up() {
    rest_of_frame_due_ = false;
    const Settings& settings = host_.load_settings_if_needed();
    if (host_.settings_wait()) return false;
    // An activation while the settings loaded (the first run's screen closing) is answered
    // by this very set-up.
    set_up_due_ = false;
    if (host_.ended()) return true;
    state_.color_rate = color_rate(static_cast<std::int16_t>(settings.density));
    last_flake_ = kNoSnowflakes;
    snow_tick_ = 0;
    if (settings.snowflakes) {
        last_flake_ = kLastSnowflake;
        snowfall_.set_up(last_flake_, random_, screen_.surface());
    }
    return true;
}

// The dialog is taken once in the frame and, only when the tree test needs it, once in
// the next step: the events between them may close it, and the next take loads it again.
Next RenderLoop::frame() {
    frame_start_ = {state_.red, state_.green, state_.blue};
    Settings& settings = host_.load_settings_if_needed();
    if (host_.ended()) return Next::End;
    if (host_.settings_wait()) return Next::Wait;
    apply_color_scheme(settings.scheme, frame_start_, state_);
    Image& surface = screen_.surface();
    draw_figure(settings.style, state_, surface, last_figure_);
    move_endpoints(state_, static_cast<float>(surface.width()),
                   static_cast<float>(surface.height()));
    drift_color(state_, frame_start_);

    rest_of_frame_due_ = false;
    if (random_.next() < kRestartOdds && host_.restart_startup()) {
        start_over();
        return Next::StartOver;
    }
    // The automatic change sets the style or the scheme, and nothing else.
    const DrawStyle style = settings.style;
    const ColorScheme scheme = settings.scheme;
    if (automatic_change(settings, random_)) host_.save_settings();
    if (settings.style != style || settings.scheme != scheme) host_.settings_changed();

    rest_of_frame_due_ = true;
    return Next::GoOn;
}

void RenderLoop::finish_frame() {
    rest_of_frame_due_ = false;
    present_preview();
    holiday_extras();
}

void RenderLoop::present_preview() {
    if (!preview_ || screen_.is_visible() || state_.preview_host == 0) return;
    const Image& surface = screen_.surface();
    preview_->copy_to_window(state_.preview_host, surface, surface.width(), surface.height());
    preview_->set_window_pixel(state_.preview_host, kPreviewMarkerX, kPreviewMarkerY,
                               kPreviewMarkerColor);
}

void RenderLoop::holiday_extras() {
    Image& surface = screen_.surface();
    if (++snow_tick_ >= kFramesPerSnowfall) {
        snowfall_.fall(last_flake_, random_, surface);
        snow_tick_ = 0;
    }
    if (random_.next() < kTreeOdds && host_.load_settings_if_needed().trees)
        stamp_tree(random_, surface);
}

}  // namespace corvane
