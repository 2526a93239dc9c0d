#pragma once

// What the program needs from the system, named after what the program wants and split
// by role. A front end implements the roles it has and hands them over as one
// WindowLayer; the roles it lacks stay null, and the program does without them (no dialogs:
// Space and F1 do nothing; no files: the settings come as a value and nothing is written;
// no instance: no single-instance rule, no instance file, the system's screensaver left be).
// Operations that can fail say so in their result; the program decides what to ignore.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/image.h"
#include "port/events.h"
#include "port/forms.h"

namespace corvane {

struct CalendarDate {
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

struct ScreenRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What the window system reports to the screensaver form. Handlers run only between the
// driver's steps, never concurrently. Once the program has ended no further event is
// delivered.
class ScreensaverEvents {
public:
    virtual bool ended() const = 0;
    virtual void key_down(Key key) = 0;
    virtual void mouse_down() = 0;
    virtual void mouse_move(float x, float y) = 0;
    virtual void click() = 0;
    virtual void activated() = 0;
    virtual void preview_time_limit() = 0;
    virtual void closed() = 0;  // the window was closed by other means than input
protected:
    ~ScreensaverEvents() = default;
};

// The clock and the process.
class Process {
public:
    virtual CalendarDate today() = 0;
    virtual double seconds_since_midnight() = 0;
    virtual void use_idle_priority() = 0;

protected:
    ~Process() = default;
};

// The one running screensaver, on a system that keeps one: a second instance ends at once,
// the instance file names the running one's window and process, and the system's own
// screensaver is kept from starting while this one runs.
class Instance {
public:
    virtual bool another_instance_running() = 0;
    virtual void set_screensaver_activation(bool on) = 0;
    virtual std::int32_t window_handle() = 0;  // the screensaver form's window
    virtual std::int32_t process_id() = 0;

protected:
    ~Instance() = default;
};

// Where the program keeps a file of its own.
enum class Place {
    ProgramFolder,  // beside the program
    UserData,       // the user's own data folder, created on demand
};

// Files. The program names a file by its place and a plain name (no folder separators);
// the front end makes the system's path, which the other calls take, and which is handed
// as it is to what needs a path (a browser control).
class Files {
public:
    // Empty when the system cannot say where the place is.
    virtual std::string path(Place place, std::string_view name) = 0;
    // A file in a folder that the system named (a folder a registry value gives); empty for
    // an empty folder.
    virtual std::string path_in(const std::string& folder, std::string_view name) = 0;
    virtual bool file_exists(const std::string& path) = 0;  // a normal file, not a folder
    virtual std::optional<std::string> read_file(const std::string& path,
                                                 std::size_t max_bytes) = 0;
    // Replaces the file as a whole: readers see the old or the new content, never a part.
    virtual bool write_file(const std::string& path, std::string_view bytes) = 0;

protected:
    ~Files() = default;
};

// The screensaver form's window: its surface, whose size is the form's scale width and
// height, and its input.
class Screen {
public:
    virtual Image& surface() = 0;
    virtual void show_full_screen() = 0;
    virtual bool is_visible() = 0;
    virtual bool is_maximized() = 0;

protected:
    ~Screen() = default;
};

// The screen of a front end whose surface is the whole screen, or the whole window it was
// given, from the start: there is nothing to show, it is always seen, and always as large
// as it can be.
class FullScreenSurface : public Screen {
public:
    Image& surface() override { return surface_; }
    void show_full_screen() override {}
    bool is_visible() override { return true; }
    bool is_maximized() override { return true; }

protected:
    explicit FullScreenSurface(int width = 0, int height = 0) : surface_(width, height) {}
    ~FullScreenSurface() = default;

private:
    Image surface_;
};

// Another program's window that the screensaver draws into as a live preview.
class PreviewHost {
public:
    virtual std::optional<ScreenRect> window_rect(std::int32_t window) = 0;
    // Normal window state, placed over rect, hidden, drawing kept in the surface.
    virtual void fit_hidden(const ScreenRect& rect) = 0;
    virtual void start_preview_timer(int milliseconds) = 0;
    virtual void copy_to_window(std::int32_t window, const Image& image, int width, int height) = 0;
    virtual void set_window_pixel(std::int32_t window, int x, int y, ColorRef color) = 0;

protected:
    ~PreviewHost() = default;
};

// Dialogs built from their form tables, and the pointer that their activation centres.
class Dialogs {
public:
    // Shows the form as modal in look (its owner takes no input until it is hidden or
    // closed) and returns at once: the program steps on, waiting, while it shows.
    virtual void show_modal(Form& form) = 0;
    virtual void show_modeless(Form& form) = 0;
    virtual void hide(Form& form) = 0;
    virtual void close(Form& form) = 0;  // the window goes; the form's values stay with the program
    virtual bool is_showing(const Form& form) = 0;

    virtual int screen_width() = 0;  // pixels of the primary monitor
    virtual int screen_height() = 0;
    virtual void set_cursor_pos(int x, int y) = 0;

protected:
    ~Dialogs() = default;
};

// A registry value as the system answered it.
struct RegistryValue {
    enum class Answer { Read, Missing, TooLarge, Failed };
    Answer answer = Answer::Read;
    std::uint32_t type = 0;
    std::string data;  // the bytes the system wrote, data.size() being the reported size
};

// The information screen's outside world.
class SystemServices {
public:
    // A value of the system's own settings (on Windows, under HKEY_LOCAL_MACHINE).
    virtual RegistryValue read_registry(std::string_view key, std::string_view value_name,
                                        std::size_t buffer_size) = 0;
    virtual bool start_program(const std::string& path) = 0;  // that exact file, not waited for
    virtual void message_box(const std::string& text, const std::string& title) = 0;
    virtual void open_page(Form& form, const std::string& path) = 0;  // the form's browser control

protected:
    ~SystemServices() = default;
};

// The roles one front end offers.
struct WindowLayer {
    Process& process;
    Screen& screen;
    Files* files = nullptr;
    PreviewHost* preview = nullptr;
    Dialogs* dialogs = nullptr;
    SystemServices* services = nullptr;
    Instance* instance = nullptr;
};

// The one temporary file that write_file uses beside a file. A save cut short (the
// process killed) leaves at most this file, and the next save of the same file replaces it.
inline std::string temporary_file_for(std::string_view path) {
    return std::string(path) + ".tmp";
}

// Puts the pointer in the middle of the primary screen, as both dialogs do when they
// become active, so it lands on the centred dialog.
void centre_cursor(Dialogs& dialogs);

}  // namespace corvane
