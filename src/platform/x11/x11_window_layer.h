#pragma once

// The X11 window layer: the screensaver's full-screen mode in whichever window it is given
// (its own, the root window, or another program's such as XScreenSaver's). Settings come
// from the command line and live in memory; nothing is written to disk, and there are no
// dialogs. Input is read only from a window of its own. A change of the window's size
// starts the screensaver over at the new size.

#include <X11/Xlib.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "platform/frame_pacer.h"
#include "platform/window_layer.h"
#include "platform/x11/fps_overlay.h"
#include "platform/x11/options.h"
#include "platform/x11/presenter.h"

namespace corvane::x11 {

// The window to draw into, as found or made by main.
struct DrawingWindow {
    Window id = 0;
    bool own = false;  // made by this program: the only one whose input it reads
    Visual* visual = nullptr;
    int depth = 0;
    int width = 0, height = 0;
};

// SIGTERM and SIGINT end the program at its next frame (or at once while it shows a still).
void stop_on_signals();

}  // namespace corvane::x11

namespace corvane {
class ScreensaverForm;
}

namespace corvane::x11 {

class X11WindowLayer final : public WindowLayer {
public:
    X11WindowLayer(Display* display, const DrawingWindow& window, const Options& options);

    // The driver: runs the screensaver frame by frame until it ends or is asked to stop;
    // with --frames, shows the still until then. Returns the exit status.
    int run();

    // --- WindowLayer
    std::string arguments() override { return "/s"; }
    bool another_instance_running() override { return false; }
    CalendarDate today() override;
    double seconds_since_midnight() override;
    void use_idle_priority() override;
    void set_screensaver_activation(bool) override {}  // the XScreenSaver daemon owns it
    std::int32_t process_id() override;

    std::string program_folder() override { return "memory:program"; }
    std::string user_data_folder() override { return "memory:user"; }
    bool file_exists(const std::string& path) override { return files_.contains(path); }
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override;
    bool write_file(const std::string& path, std::string_view bytes) override;

    int screen_width() override;
    int screen_height() override;
    void set_cursor_pos(int, int) override {}

    void listen(ScreensaverEvents& events) override { events_ = &events; }
    Image& surface() override { return surface_; }
    std::int32_t window_handle() override { return static_cast<std::int32_t>(window_.id); }
    void show_full_screen() override {}  // the surface already has the window's size
    bool is_visible() override { return true; }
    bool is_maximized() override { return true; }
    std::optional<ScreenRect> window_rect(std::int32_t) override { return std::nullopt; }
    void fit_hidden(const ScreenRect&) override {}
    void start_preview_timer(int) override {}
    void copy_to_window(std::int32_t, const Image&, int, int) override {}
    void set_window_pixel(std::int32_t, int, int, ColorRef) override {}
    void yield() override;

    // No dialogs: Space and F1 never reach the program, and the first-run screen never
    // shows because the settings are always there.
    bool show_modal(Form&) override { return false; }
    void show_modeless(Form&) override {}
    void hide(Form&) override {}
    void close(Form&) override {}
    bool is_showing(const Form&) override { return false; }

    RegistryValue read_registry(std::string_view, std::string_view, std::size_t) override;
    bool start_program(const std::string&) override { return false; }
    void message_box(const std::string&, const std::string&) override {}
    void open_page(Form&, const std::string&) override {}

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
    std::map<std::string, std::string, std::less<>> files_;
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
