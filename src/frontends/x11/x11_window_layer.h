#pragma once

// The X11 window layer: the screensaver's full-screen mode in whichever window it is given
// (its own, the root window, or another program's such as XScreenSaver's), and the port the
// driver runs it through. Settings come from the command line and live in memory; nothing
// is written to disk, and there are no dialogs. Input is read only from a window of its
// own. A change of the window's size starts the screensaver over at the new size.

#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "frontends/x11/fps_overlay.h"
#include "frontends/x11/options.h"
#include "frontends/x11/presenter.h"
#include "port/driver.h"
#include "port/window_layer.h"

namespace corvane::x11 {

// The window to draw into, as found or made by main.
struct DrawingWindow {
    Window id = 0;
    bool own = false;  // made by this program: the only one whose input it reads
    Visual* visual = nullptr;
    int depth = 0;
    int width = 0, height = 0;
};

// The picture of a window of this size does not fit in the memory there is.
struct PictureTooLarge {
    int width = 0, height = 0;
};

// The roles an X11 program has: the process and the screen. It has no files (the settings
// come from the command line and nothing is written), no dialogs (Space and F1 do nothing),
// none of the system's services, and no instance role: another copy may well run on another
// display or screen, each drawing its own window, and whoever started the hack (the
// XScreenSaver daemon, a locker) decides when screensavers run.
class X11WindowLayer final : public Process,
                             public FullScreenSurface,
                             public DriverPort,
                             public EventWait {
public:
    // Throws PictureTooLarge when the memory for the window's picture runs out.
    X11WindowLayer(Display* display, const DrawingWindow& window, const Options& options);

    WindowLayer roles() { return {.process = *this, .screen = *this}; }
    // The driver whose frames keep a seeded clock and the frame-rate overlay.
    void count_frames_of(const Driver& driver) { driver_ = &driver; }
    // Waits until the server has every request, the last present included.
    void sync() { XSync(display_, False); }
    bool uses_shared_memory() const { return presenter_.uses_shared_memory(); }
    // With --fps, the overlay's text.
    std::optional<std::string> fps_text() const;

    // --- The process
    CalendarDate today() override;
    double seconds_since_midnight() override;
    void use_idle_priority() override;

    // --- The driver's port
    Nanoseconds now() override;
    Nanoseconds processor_time() override;
    void wait_for_events(Nanoseconds until) override;
    void poll_events(EventQueue& queue) override;
    bool ready_to_present() override { return presenter_.ready(); }
    void present(const Image& picture, std::span<const PixelRect> areas) override;
    Nanoseconds refresh_period() override;
    // The server does not say whether anyone looks, or whether to move less.
    bool anyone_can_see() override { return true; }
    bool less_motion() override { return false; }

private:
    void translate(const XEvent& event, EventQueue& queue);
    void resize_presenter(int width, int height);
    long frames() const { return driver_ ? driver_->frames() : 0; }

    Display* display_;
    DrawingWindow window_;
    Options options_;
    Presenter presenter_;
    std::optional<FpsOverlay> fps_overlay_;  // with --fps
    Atom delete_window_;
    const Driver* driver_ = nullptr;
    int presenter_width_ = 0, presenter_height_ = 0;
    bool window_gone_ = false;
};

}  // namespace corvane::x11
