#pragma once

// The X11 window layer: the screensaver's full-screen mode in whichever window it is given
// (its own, the root window, or another program's such as XScreenSaver's). Settings come
// from the command line and live in memory; nothing is written to disk, and there are no
// dialogs. Input is read only from a window of its own. A change of the window's size
// starts the screensaver over at the new size.

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "port/frame_pacer.h"
#include "port/window_layer.h"
#include "frontends/x11/fps_overlay.h"
#include "frontends/x11/options.h"
#include "frontends/x11/presenter.h"

namespace corvane::x11 {

// The window to draw into, as found or made by main.
struct DrawingWindow {
    Window id = 0;
    bool own = false;  // made by this program: the only one whose input it reads
    Visual* visual = nullptr;
    int depth = 0;
    int width = 0, height = 0;
};

// SIGTERM, SIGINT and SIGHUP end the program with status 0: at its next frame (within a
// second however long a step takes), at once while it shows a still, and at once while it
// sets a picture up (a large window's takes seconds, and nothing is there to finish yet).
void stop_on_signals();

// The picture of a window of this size does not fit in the memory there is.
struct PictureTooLarge {
    int width = 0, height = 0;
};

}  // namespace corvane::x11

namespace corvane {
class ScreensaverForm;
}

namespace corvane::x11 {

// The roles of a window layer that an X11 program has: the process and the screen. It has
// no files (the settings come from the command line and nothing is written), no dialogs
// (Space and F1 do nothing) and none of the system's services.
class X11WindowLayer final : public Process, public Screen {
public:
    X11WindowLayer(Display* display, const DrawingWindow& window, const Options& options);

    // The driver: runs the screensaver frame by frame until it ends or is asked to stop;
    // with --frames, shows the still until then. Returns the exit status. The constructor
    // and run() throw PictureTooLarge when the memory for the window's picture runs out.
    int run();

    // --- The process
    // Another copy may well run on another display or screen: each draws its own window.
    bool another_instance_running() override { return false; }
    CalendarDate today() override;
    double seconds_since_midnight() override;
    void use_idle_priority() override;
    // Whoever started the hack (the XScreenSaver daemon, a locker) decides when screensavers
    // run; there is no such setting for the program to hold.
    void set_screensaver_activation(bool) override {}
    std::int32_t process_id() override;

    // --- The screen: the window it was given or made, always as large as the surface
    void listen(ScreensaverEvents& events) override { events_ = &events; }
    Image& surface() override { return surface_; }
    std::int32_t window_handle() override { return static_cast<std::int32_t>(window_.id); }
    void show_full_screen() override {}
    bool is_visible() override { return true; }
    bool is_maximized() override { return true; }
    void yield() override;

private:
    using Clock = std::chrono::steady_clock;

    // Asked to stop (a signal), or the window has gone.
    bool stopping() const;
    void start_over_at_new_size(ScreensaverForm& form);
    void service();
    void handle_events();
    void handle(const XEvent& event);
    void present();
    void pace();
    // One turn of showing the still: events, the picture, then a wait for more events.
    void show_still();
    // True when something came from the server (or waited already).
    bool wait_for_events(Clock::duration longest);
    void write_report() const;

    Display* display_;
    DrawingWindow window_;
    Options options_;
    Presenter presenter_;
    std::optional<FpsOverlay> fps_overlay_;  // with --fps
    Image surface_;
    ScreensaverEvents* events_ = nullptr;
    Atom delete_window_;
    std::optional<std::pair<int, int>> new_size_;
    bool window_gone_ = false;
    bool still_reported_ = false;

    long frames_ = 0;  // yields since the screensaver (re)started
    Clock::time_point next_service_{};
    FramePacer pacer_;
    Clock::time_point next_present_{};

    // Figures for the benchmark.
    Clock::time_point started_{};
    Clock::duration presenting_{};
    long presents_ = 0;
};

}  // namespace corvane::x11
