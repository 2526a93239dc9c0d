#pragma once

// The simulated window layer: a software surface, a scripted queue of input and dialog
// events, a clock and date set by the caller, an in-memory registry, real files in
// folders the caller chooses, failure injection, and a record of every system call.
// Tests and benchmarks run the real program on it; corvane-sim has a front end of its own
// (still_layer.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "port/next.h"
#include "port/window_layer.h"

namespace corvane {
class ScreensaverForm;
}

namespace corvane::sim {

struct KeyDown {
    Key key;
};
struct MouseMove {
    float x, y;
};
struct MouseDown {};
struct Click {};
struct Activate {};          // the screensaver form becomes active again
struct CloseScreensaver {};  // the screensaver form is closed by other means than input
struct PressButton {
    std::string_view form;
    int control;
};  // a push button or label
struct SelectControl {
    std::string_view form;
    int control;
    int value = 1;
};
struct CloseWindow {
    std::string_view form;
};  // through the window frame
using Event = std::variant<KeyDown, MouseMove, MouseDown, Click, Activate, CloseScreensaver,
                           PressButton, SelectControl, CloseWindow>;

// Why the simulated program stopped.
enum class Ending { Ended, FrameLimit, Stalled };

struct Copy {
    std::int32_t window;
    int width, height;
};
struct PixelSet {
    std::int32_t window;
    int x, y;
    ColorRef color;
};

class SimWindowLayer final : public Process,
                             public Files,
                             public Screen,
                             public PreviewHost,
                             public Dialogs,
                             public SystemServices,
                             public Instance {
public:
    SimWindowLayer(int screen_width, int screen_height, std::filesystem::path program_folder,
                   std::filesystem::path user_folder);

    // Every role of a window layer.
    WindowLayer roles() { return {*this, *this, this, this, this, this, this}; }

    // --- Set-up by the caller
    std::string args;  // the command line, as Windows gives it
    bool other_instance = false;
    CalendarDate date{6, 15};
    double clock_seconds = 12 * 3600.0;  // the time of day
    double milliseconds_per_yield = 1.0;
    std::optional<long> frame_limit;     // yields after which run() stops
    std::function<void(long)> on_yield;  // told the number of every yield, e.g. for progress
    bool program_folder_writable = true;
    bool user_folder_writable = true;
    std::map<std::int32_t, ScreenRect> windows;  // foreign windows by handle
    std::map<std::pair<std::string, std::string>, RegistryValue> registry;
    bool programs_start = true;

    // Queues an event for the given yield (1 is the first frame's yield, or the yield after
    // the first step that said Wait).
    void at(long yield_number, Event event) { script_.emplace(yield_number, std::move(event)); }
    // The driver: starts the screensaver form that listens to this layer, then runs its
    // steps until it ends, the frame limit is reached, or a window of the program waits
    // for events that the script will never send. A yield follows every step that drew a
    // frame to its end or said Wait: the simulated time passes and the scripted events due
    // are delivered, as a real driver delivers what came in between two steps.
    Ending run(ScreensaverForm& form);
    // A turn of run(): the form's start or one step, then the yield if one follows; a Wait
    // that no scripted event can end stalls instead.
    Next start(ScreensaverForm& form);
    Next step(ScreensaverForm& form);
    bool stalled() const { return stalled_; }

    // --- What happened
    long yields = 0;
    std::vector<bool> activation_changes;
    bool idle_priority = false;
    std::vector<std::pair<int, int>> cursor_moves;
    std::vector<std::string> started_programs;
    std::vector<std::pair<std::string, std::string>> message_boxes;
    std::vector<std::string> opened_pages;
    std::vector<Copy> copies;
    std::vector<PixelSet> pixels_set;
    std::vector<std::string> shown_forms;  // every show, modal or not, by form name
    std::optional<int> preview_timer_ms;
    bool full_screen = false;
    bool visible = false;
    bool maximized = false;
    std::optional<ScreenRect> placed_at;
    int preview_set_ups = 0;  // fits of the hidden form, one per preview set-up

    bool showing(std::string_view form_name) const;
    Form* form(std::string_view form_name) const;

    // --- The roles
    CalendarDate today() override { return date; }
    double seconds_since_midnight() override { return clock_seconds + now_ms_ / 1000.0; }
    void use_idle_priority() override { idle_priority = true; }

    bool another_instance_running() override { return other_instance; }
    void set_screensaver_activation(bool on) override { activation_changes.push_back(on); }
    std::int32_t window_handle() override { return kWindowHandle; }
    std::int32_t process_id() override { return 4242; }

    std::string path(Place place, std::string_view name) override;
    std::string path_in(const std::string& folder, std::string_view name) override;
    bool file_exists(const std::string& path) override;
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override;
    bool write_file(const std::string& path, std::string_view bytes) override;

    int screen_width() override { return screen_width_; }
    int screen_height() override { return screen_height_; }
    void set_cursor_pos(int x, int y) override { cursor_moves.emplace_back(x, y); }

    Image& surface() override { return surface_; }
    void show_full_screen() override;
    bool is_visible() override { return visible; }
    bool is_maximized() override { return maximized; }
    std::optional<ScreenRect> window_rect(std::int32_t window) override;
    void fit_hidden(const ScreenRect& rect) override;
    void start_preview_timer(int milliseconds) override;
    void copy_to_window(std::int32_t window, const Image& image, int width, int height) override;
    void set_window_pixel(std::int32_t window, int x, int y, ColorRef color) override;

    // Where the scripted events go.
    void listen(ScreensaverEvents& events) { events_ = &events; }
    // The simulated time passes by a yield's length, the preview's timer fires when due, and
    // the events scripted for this yield are delivered.
    void yield();

    void show_modal(Form& form) override;
    void show_modeless(Form& form) override;
    void hide(Form& form) override;
    void close(Form& form) override;
    bool is_showing(const Form& form) override;

    RegistryValue read_registry(std::string_view key, std::string_view value_name,
                                std::size_t buffer_size) override;
    bool start_program(const std::string& path) override;
    void message_box(const std::string& text, const std::string& title) override;
    void open_page(Form& form, const std::string& path) override;

    static constexpr std::int32_t kWindowHandle = 1234;

private:
    bool program_ended() const { return events_ && events_->ended(); }
    void yield_while_waiting();
    void deliver(const Event& event);
    void show(Form& form);
    bool writable(const std::filesystem::path& path) const;

    int screen_width_, screen_height_;
    std::filesystem::path program_folder_, user_folder_;
    Image surface_;
    ScreensaverEvents* events_ = nullptr;
    std::multimap<long, Event> script_;
    std::map<std::string, Form*, std::less<>> forms_;
    std::map<const Form*, bool> showing_;
    double now_ms_ = 0;
    std::optional<double> timer_due_ms_;
    int timer_interval_ms_ = 0;
    bool stalled_ = false;
};

}  // namespace corvane::sim
