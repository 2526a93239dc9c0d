#pragma once

#include <cstdint>

#include "common/random.h"
#include "platform/window_layer.h"
#include "render/draw_styles.h"
#include "render/holiday_extras.h"
#include "render/render_state.h"
#include "settings/settings.h"

namespace corvane {

// What the render loop needs of the screensaver form around it.
class RenderHost {
public:
    // The live settings. When the dialog is not loaded this loads it first, which reads
    // the settings file or, on the first run, shows the information screen modally:
    // events can run inside it.
    virtual Settings& load_settings_if_needed() = 0;
    virtual void save_settings() = 0;  // Form2's OK
    // The automatic change changed the settings: the dialog shows them.
    virtual void settings_changed() = 0;
    // The random restart: runs the start-up routine again. True when that routine has
    // started the loop over (preview mode), so the rest of the frame must not run.
    virtual bool restart_startup() = 0;

protected:
    ~RenderHost() = default;
};

// The endless frame loop of the screensaver form. It never leaves by itself: the
// program ends from a handler that runs during a frame's yield.
class RenderLoop {
public:
    RenderLoop(WindowLayer& layer, RenderState& state, Random& random, RenderHost& host)
        : layer_(layer), state_(state), random_(random), host_(host) {}

    [[noreturn]] void run();

    // A new activation of the screensaver form: the set-up runs again after this
    // frame's yield, instead of a second loop nested in the first.
    void start_over() { start_over_ = true; }

    void set_up();
    // One frame in order; false when the loop must go back to its set-up.
    bool frame();

    const Snowfall& snowfall() const { return snowfall_; }
    std::int16_t snow_tick() const { return SnowTick; }

private:
    void present_preview();
    void holiday_extras();

    WindowLayer& layer_;
    RenderState& state_;
    Random& random_;
    RenderHost& host_;
    FrameStartColor frame_start_;
    LastFigure last_figure_;
    Snowfall snowfall_;
    std::int16_t SnowTick = 0;
    std::int16_t LastFlake = -1;
    bool start_over_ = false;
};

}  // namespace corvane
