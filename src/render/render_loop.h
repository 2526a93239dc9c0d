#pragma once

#include <cstdint>

#include "common/random.h"
#include "port/next.h"
#include "port/window_layer.h"
#include "render/draw_styles.h"
#include "render/holiday_extras.h"
#include "render/render_state.h"
#include "settings/settings.h"

namespace corvane {

// Per frame: the odds of the random restart and of a tree, and how often the flakes fall.
inline constexpr float kRestartOdds = 0.0001f;
inline constexpr float kTreeOdds = 0.01f;
inline constexpr std::int16_t kFramesPerSnowfall = 11;
// The pixel set in the preview host's window after each copy of a preview frame.
inline constexpr int kPreviewMarkerX = 144;
inline constexpr int kPreviewMarkerY = 108;
inline constexpr ColorRef kPreviewMarkerColor = rgb(29, 156, 203);

// What the render loop needs of the screensaver form around it.
class RenderHost {
public:
    // The live settings. When the dialog is not loaded this loads it first, which reads
    // the settings file or, on the first run, shows the information screen, for which the
    // load then waits.
    virtual Settings& load_settings_if_needed() = 0;
    // The load of the settings waits for the first run's information screen to go.
    virtual bool settings_wait() const = 0;
    virtual void save_settings() = 0;  // the dialog's OK
    // The automatic change changed the settings: the dialog shows them.
    virtual void settings_changed() = 0;
    // The random restart: runs the start-up routine again. True when that routine has
    // started the loop over (preview mode), so the rest of the frame must not run.
    virtual bool restart_startup() = 0;
    virtual bool ended() const = 0;

protected:
    ~RenderHost() = default;
};

// The frame loop of the screensaver form, run by its driver one step at a time. A step
// ends where the frame hands over to the system: the driver delivers what came meanwhile,
// and the preview copy and the holiday extras that follow open the next step, so that
// nothing of the frame runs after events ended the program or started the loop over.
class RenderLoop {
public:
    // The preview host is where a preview's frames go; null on a front end without one.
    RenderLoop(Screen& screen, PreviewHost* preview, RenderState& state, Random& random,
               RenderHost& host)
        : screen_(screen), preview_(preview), state_(state), random_(random), host_(host) {}

    // The rest of the last frame, when it went on, then one frame up to its end; the
    // set-up first when the loop starts or starts over. Wait, and no frame, while the
    // settings' load waits for the first run's information screen: the set-up or the frame
    // that needs them stays due.
    Next step();

    // A new activation of the screensaver form, or the random restart of a preview: the
    // next step runs the set-up again.
    void start_over() { set_up_due_ = true; }
    // Forgets every frame so far, as a new form would: the next step starts afresh.
    void reset();

    // The pieces that step() puts together: the set-up (false while the settings' load
    // waits); a frame up to its end (GoOn when the program goes on and the loop does not
    // start over); the rest of a frame that went on.
    bool set_up();
    Next frame();
    void finish_frame();

    const Snowfall& snowfall() const { return snowfall_; }
    std::int16_t snow_tick() const { return snow_tick_; }

private:
    void present_preview();
    void holiday_extras();

    Screen& screen_;
    PreviewHost* preview_;
    RenderState& state_;
    Random& random_;
    RenderHost& host_;
    FrameStartColor frame_start_;
    LastFigure last_figure_;
    Snowfall snowfall_;
    std::int16_t snow_tick_ = 0;
    std::int16_t last_flake_ = -1;
    bool set_up_due_ = true;
    bool rest_of_frame_due_ = false;
};

}  // namespace corvane
