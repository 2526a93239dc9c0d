#pragma once

// The screensaver on one surface: the surface, its picture, and the roles the program
// stands on there: the process, the screen, and the driver's port. Each output has its
// own, with its own screensaver form and driver, so each shows its own pattern at its own
// size. Input to the surface, a new size, the compositor closing it and a stop request
// reach its driver as events. It has no instance role: the idle daemon that started it
// decides when screensavers run.

#include <memory>
#include <optional>

#include "frontends/wayland/connection.h"
#include "frontends/wayland/options.h"
#include "frontends/wayland/output_surface.h"
#include "frontends/x11/frame_rate.h"
#include "host/screensaver_form.h"
#include "port/driver.h"
#include "port/driver_port.h"
#include "port/window_layer.h"

namespace corvane::wayland {

class Saver final : public Process, public Screen, public DriverPort {
public:
    // The form draws with `settings`.
    Saver(Connection& connection, std::unique_ptr<OutputSurface> surface, const Options& options,
          const Settings& settings);

    OutputSurface& surface_on_screen() { return *surface_; }
    Driver& driver() { return driver_; }
    // Starts the program once the compositor has given the surface a size; false until
    // then. Throws PictureTooLarge when the picture does not fit in memory.
    bool start();
    // The still of --frames has been on the screen at the picture's size.
    bool still_on_screen = false;

    // Input, in the surface's logical pixels; a wallpaper takes none.
    void key_down(Key key);
    void button_down();
    void pointer_at(double x, double y);

    // --- The process
    CalendarDate today() override;
    double seconds_since_midnight() override;
    void use_idle_priority() override;

    // --- The screen: the surface's picture, in device pixels
    void listen(ScreensaverEvents&) override {}
    Image& surface() override { return picture_; }
    void show_full_screen() override {}
    bool is_visible() override { return true; }
    bool is_maximized() override { return true; }
    void yield() override {}

    // --- The driver's port
    Nanoseconds now() override;
    Nanoseconds processor_time() override;
    // Throws PictureTooLarge for a new size whose picture cannot be shared.
    void poll_events(EventQueue& queue) override;
    bool ready_to_present() override { return surface_->ready_to_present(); }
    // Throws PictureTooLarge when the shared memory for a new size cannot be had.
    void present(const Image& picture, std::span<const PixelRect> areas) override;
    Nanoseconds refresh_period() override { return surface_->refresh_period().count(); }
    // No frame callbacks for a while: the surface is hidden or its output off.
    bool anyone_can_see() override;
    bool less_motion() override { return false; }

private:
    bool takes_input() const { return !options_.background; }

    Connection& connection_;
    std::unique_ptr<OutputSurface> surface_;
    const Options& options_;
    Image picture_;
    ScreensaverForm form_;
    Driver driver_;
    bool started_ = false;
    bool closed_sent_ = false;
    EventQueue input_;  // what came since the driver last asked
    x11::FrameRate frame_rate_;
};

}  // namespace corvane::wayland
