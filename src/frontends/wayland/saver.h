#pragma once

// The screensaver on one surface: the surface, its picture, the screensaver form that
// draws it, and the roles the form stands on (the process and the screen). Each output
// has its own, so each shows its own pattern at its own size.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/wayland/options.h"
#include "frontends/wayland/output_surface.h"
#include "frontends/x11/frame_rate.h"
#include "host/screensaver_form.h"
#include "port/frame_pacer.h"
#include "port/window_layer.h"

namespace corvane::wayland {

class Saver final : public Process, public Screen {
public:
    Saver(std::unique_ptr<OutputSurface> surface, const Options& options);

    OutputSurface& surface_on_screen() { return *surface_; }
    ScreensaverForm& form() { return form_; }
    bool ended() const { return form_.ended(); }
    // start() has run: the form draws at the surface's size.
    bool started() const { return started_; }
    // Starts the form at the surface's size, or starts it over at a new size. Throws
    // PictureTooLarge when the picture does not fit in memory.
    void follow_size();
    long frames() const { return frames_; }
    // --frames: all of the still's frames have run.
    bool still_drawn() const {
        return options_.common.frames && frames_ >= *options_.common.frames;
    }

    // Input, in the surface's logical pixels; nothing before start() or after the end.
    void key_down(int key_code);
    void button_down();
    void pointer_at(double x, double y);

    // Shows what changed since the last present; false when nothing had.
    bool present();
    // --fps: the frame rate on standard error, about once a second.
    void report_frame_rate(std::chrono::steady_clock::time_point now);

    FramePacer& pacer() { return pacer_; }
    std::chrono::steady_clock::time_point next_present{};

    // --- The process
    bool another_instance_running() override { return false; }
    CalendarDate today() override;
    double seconds_since_midnight() override;
    void use_idle_priority() override;
    // The idle daemon that started it decides when screensavers run.
    void set_screensaver_activation(bool) override {}
    std::int32_t process_id() override;

    // --- The screen: the surface's picture; events come between frames, not at the yield
    void listen(ScreensaverEvents&) override {}
    Image& surface() override { return picture_; }
    std::int32_t window_handle() override { return 0; }
    void show_full_screen() override {}
    bool is_visible() override { return true; }
    bool is_maximized() override { return true; }
    void yield() override { ++frames_; }

private:
    bool accepts_input() const { return started_ && !options_.background && !form_.ended(); }

    std::unique_ptr<OutputSurface> surface_;
    const Options& options_;
    Image picture_;
    ScreensaverForm form_;
    bool started_ = false;
    long frames_ = 0;  // yields since the form (re)started
    FramePacer pacer_;
    std::vector<PixelRect> areas_;
    x11::FrameRate frame_rate_;
};

}  // namespace corvane::wayland
