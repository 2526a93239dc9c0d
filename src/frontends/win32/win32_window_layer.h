#pragma once

// The Windows backend of the window layer, in the manner of Dear ImGui's platform backends:
// - the screensaver form is a borderless topmost window over the primary monitor (plain black
//   windows cover the others); its messages become ScreensaverEvents, and its surface is
//   shown with a DIB blit, at most once per display refresh and on every WM_PAINT;
// - dialogs are built from their form tables by one generic builder (dialog_window.h);
// - yield() drains the message queue, routing keys of dialogs through IsDialogMessage; it
//   asks whether messages wait at most once a millisecond (port/message_check.h); while
//   the display is off or the session locked or disconnected, it waits for messages until
//   the screen can be seen again; and until the frame is due at its pace
//   (port/frame_pacer.h) it waits for messages with a timeout;
// - a page opens in the form's web-browser control (browser_control.h), or else in the
//   user's browser;
// - the rest maps straight to kernel32, user32, gdi32, advapi32 and shell32.

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "port/frame_pacer.h"
#include "port/message_check.h"
#include "frontends/win32/dialog_window.h"
#include "frontends/win32/frame_counter.h"
#include "frontends/win32/saver_window.h"
#include "port/window_layer.h"
#include "settings/settings.h"

namespace corvane::win32 {

class Win32WindowLayer final : public Process,
                               public Files,
                               public Screen,
                               public PreviewHost,
                               public Dialogs,
                               public SystemServices {
public:
    explicit Win32WindowLayer(HINSTANCE instance);
    ~Win32WindowLayer();
    Win32WindowLayer(const Win32WindowLayer&) = delete;
    Win32WindowLayer& operator=(const Win32WindowLayer&) = delete;

    // Every role of a window layer.
    WindowLayer roles() { return {*this, *this, this, this, this, this}; }

    // --- The process
    bool another_instance_running() override { return another_instance_; }
    CalendarDate today() override;
    double seconds_since_midnight() override;
    void use_idle_priority() override;
    void set_screensaver_activation(bool on) override;
    std::int32_t process_id() override;
    // The program has ended: the benchmark's figures, when counted.
    void finish() { counter_.write_report(); }
    // The frames' pace from here on, for the speed by the one rule (settings.h): the
    // system asks for less motion when its client area animation is off.
    void pace_at(int speed);

    // --- Files
    std::string path(Place place, std::string_view name) override;
    std::string path_in(const std::string& folder, std::string_view name) override;
    // The folders of the two places, without a trailing separator (but "C:\\"); empty
    // when the system cannot say.
    std::string program_folder();
    std::string user_data_folder();
    bool file_exists(const std::string& path) override;
    std::optional<std::string> read_file(const std::string& path, std::size_t max_bytes) override;
    bool write_file(const std::string& path, std::string_view bytes) override;

    // --- The screen and the pointer
    int screen_width() override;
    int screen_height() override;
    void set_cursor_pos(int x, int y) override;

    // --- The screensaver form
    void listen(ScreensaverEvents& events) override { saver_.listen(&events); }
    Image& surface() override { return saver_.surface(); }
    std::int32_t window_handle() override;
    void show_full_screen() override { saver_.show_full_screen(); }
    bool is_visible() override { return saver_.is_visible(); }
    bool is_maximized() override { return saver_.is_maximized(); }
    std::optional<ScreenRect> window_rect(std::int32_t window) override;
    void fit_hidden(const ScreenRect& rect) override { saver_.fit_hidden(rect); }
    void start_preview_timer(int milliseconds) override { saver_.start_timer(milliseconds); }
    void copy_to_window(std::int32_t window, const Image& image, int width, int height) override;
    void set_window_pixel(std::int32_t window, int x, int y, ColorRef color) override;
    void yield() override;

    // --- Dialogs
    bool show_modal(Form& form) override;
    void show_modeless(Form& form) override;
    void hide(Form& form) override;
    void close(Form& form) override;
    bool is_showing(const Form& form) override;

    // --- The information screen's outside world
    RegistryValue read_registry(std::string_view key, std::string_view value_name,
                                std::size_t buffer_size) override;
    bool start_program(const std::string& path) override;
    void message_box(const std::string& text, const std::string& title) override;
    void open_page(Form& form, const std::string& path) override;

private:
    bool program_ended() const { return saver_.program_ended(); }
    DialogWindow& dialog_for(Form& form);
    // Hands the message to its window; a fault kept by a window procedure on the way is
    // thrown on from here.
    void dispatch(MSG& msg);
    // Tab, the arrow keys, Enter and Esc work in the dialogs as in any dialog box.
    bool dialog_message(MSG& msg);
    // While nobody can see the screensaver, waits for messages instead of going on to the
    // next frame.
    void rest_while_unseen();
    // Until the frame is due, shows what was drawn and waits for messages, handling them.
    // Takes the loop's reading of the performance counter and returns the one at which the
    // frame goes on.
    LONGLONG pace(LONGLONG now);
    // Gives the owner back its input before a modal dialog goes, so that it, and not some
    // other program, becomes the active window.
    void end_modal(const Form& form);
    void wake_waiting_loops();
    void stop_waking_loops();

    HINSTANCE instance_;
    HANDLE instance_mutex_;  // these two are made first, in this order
    bool another_instance_;
    FrameCounter counter_;
    MessageCheck message_check_;
    FramePacer pacer_{kClassicSpeed};
    bool less_motion_;
    SaverWindow saver_;
    // One window object per form for the life of the program: a window may be closed from
    // inside its own message handler, so the object that handles it must stay. A Form must
    // outlive its window: close() it before the Form goes.
    std::map<const Form*, std::unique_ptr<DialogWindow>> dialogs_;
    struct Modal {
        const Form* form;
        HWND owner;
    };
    std::vector<Modal> modals_;
    UINT_PTR wake_timer_ = 0;
};

}  // namespace corvane::win32
