#pragma once

// The screensaver on one surface: the surface, its picture, and the roles the program
// stands on there: the process, the screen, and the driver's port. Each output has its
// own, with its own screensaver form and driver, so each shows its own pattern at its own
// size. Input to the surface, a new size, the compositor closing it and a stop request
// reach its driver as events. Its picture (the screen's surface) is in the output's device
// pixels. It has no instance role: the idle daemon that started it decides when
// screensavers run.

#include <memory>
#include <optional>
#include <string>

#include "frontends/wayland/connection.h"
#include "frontends/wayland/options.h"
#include "frontends/wayland/output_surface.h"
#include "frontends/x11/frame_rate.h"
#include "host/screensaver_form.h"
#include "port/driver.h"
#include "port/driver_port.h"
#include "port/window_layer.h"

namespace corvane::wayland {

class Saver final : public Process, public FullScreenSurface, public DriverPort {
public:
    // The form draws with `settings`.
    Saver(Connection& connection, std::unique_ptr<OutputSurface> output, const Options& options,
          const Settings& settings);

    OutputSurface& surface_on_screen() { return *output_; }
    Driver& driver() { return driver_; }
    // Starts the program once the compositor has given the surface a size; false until
    // then. Throws PictureTooLarge when the picture does not fit in memory.
    bool start();
    // The still of --frames has been on the screen at the picture's size.
    bool still_on_screen = false;

    // With --fps, the overlay's text.
    std::optional<std::string> fps_text() const;
    // With --fps, the figure goes on being measured between presents, over a still too,
    // where it falls to 0.0, and a new one is shown at once. Returns when to look again
    // (the port's clock); kForever without --fps.
    Nanoseconds refresh_overlay();

    // Input, in the surface's logical pixels; a wallpaper takes none.
    void key_down(Key key);
    void button_down();
    void pointer_at(double x, double y);

    // --- The process
    CalendarDate today() override;
    double seconds_since_midnight() override;
    void use_idle_priority() override;

    // --- The driver's port
    Nanoseconds now() override;
    Nanoseconds processor_time() override;
    // Throws PictureTooLarge for a new size whose picture cannot be shared.
    void poll_events(EventQueue& queue) override;
    bool ready_to_present() override { return output_->ready_to_present(); }
    // Throws PictureTooLarge when the shared memory for a new size cannot be had.
    void present(const Image& picture, std::span<const PixelRect> areas) override;
    // Every second refresh of the display: the compositor composites each present at a
    // cost of its own, which the driver does not see (it counts the program's processor
    // time alone), so presents go out half as often as the display could take them; what
    // is drawn still reaches the screen within two refreshes.
    Nanoseconds refresh_period() override {
        return kRefreshesPerPresent * output_->refresh_period().count();
    }
    // No frame callbacks for a while: the surface is hidden or its output off.
    bool anyone_can_see() override;
    bool less_motion() override { return false; }

private:
    static constexpr Nanoseconds kRefreshesPerPresent = 2;
    static constexpr Nanoseconds kOverlayLook = 250'000'000;
    void measure_frame_rate();
    bool takes_input() const { return !options_.background; }

    Connection& connection_;
    std::unique_ptr<OutputSurface> output_;
    const Options& options_;
    ScreensaverForm form_;
    Driver driver_;
    bool started_ = false;
    bool closed_sent_ = false;
    EventQueue input_;  // what came since the driver last asked
    x11::FrameRate frame_rate_;
    std::optional<double> fps_shown_;  // the figure last measured
    std::string overlay_text_;         // the text the overlay shows
};

}  // namespace corvane::wayland
