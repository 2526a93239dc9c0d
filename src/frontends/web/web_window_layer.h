#pragma once

// The page's window layer: the screensaver full screen on a canvas. The page has the
// process role (the browser's clock and date) and the screen role (the canvas's surface and
// its input); it has no files (the settings come from the address and nothing is written),
// no dialogs (the page's own panel and overlay answer Space and F1), no preview host and
// none of the system's services. Input reaches it from the page's handlers between frames
// and is handed to the program at the next yield, as a window system would.

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "port/window_layer.h"

namespace corvane {
class ScreensaverForm;
}

namespace corvane::web {

class WebWindowLayer final : public Process, public Screen {
public:
    // seed: the clock of a seeded run (seconds since midnight at the first frame, one
    // millisecond later each frame), as corvane-sim and corvane keep it.
    WebWindowLayer(int width, int height, std::optional<std::int32_t> seed);

    WindowLayer roles() { return {.process = *this, .screen = *this}; }

    // --- The process
    // Each page is a screensaver of its own.
    bool another_instance_running() override { return false; }
    CalendarDate today() override;
    double seconds_since_midnight() override;
    // The browser decides how much of the processor a page gets, and whether the system's
    // own screensaver may start; a page has neither setting to hold.
    void use_idle_priority() override {}
    void set_screensaver_activation(bool) override {}
    std::int32_t process_id() override;

    // --- The screen: the canvas, always as large as the surface
    void listen(ScreensaverEvents& events) override { events_ = &events; }
    Image& surface() override { return surface_; }
    std::int32_t window_handle() override { return 0; }
    // The page goes full screen on the user's gesture (a browser asks for one), not here.
    void show_full_screen() override {}
    bool is_visible() override { return true; }
    // The canvas fills the page's window: a diagonal movement ends the screensaver.
    bool is_maximized() override { return true; }
    void yield() override;

    // The form that gets the input, with the page's own operations on it.
    void hand_input_to(ScreensaverForm& form);

    // --- Input from the page, delivered at the next yield
    // A panel of the page (settings, information) shows, or the mouse moved while one does:
    // the panels stand in for the program's own windows, and while those show the input
    // watch only records where the mouse is.
    void panel_shown() { input_.push_back(PanelShown{}); }
    void key_down(Key key) { input_.push_back(KeyDown{key}); }
    void mouse_down() { input_.push_back(MouseDown{}); }
    void mouse_move(float x, float y) { input_.push_back(MouseMove{x, y}); }

    // Frames since the screensaver (re)started, which also keep a seeded clock.
    long frames() const { return frames_; }
    void start_over() {
        frames_ = 0;
        input_.clear();
    }

private:
    struct KeyDown {
        Key key;
    };
    struct MouseDown {};
    struct PanelShown {};
    struct MouseMove {
        float x, y;
    };
    using Input = std::variant<KeyDown, MouseDown, MouseMove, PanelShown>;

    Image surface_;
    std::optional<std::int32_t> seed_;
    ScreensaverEvents* events_ = nullptr;
    ScreensaverForm* form_ = nullptr;
    std::vector<Input> input_;
    long frames_ = 0;
};

}  // namespace corvane::web
