#pragma once

#include <windows.h>

#include <optional>
#include <span>
#include <vector>

#include "common/image.h"
#include "frontends/win32/frame_counter.h"
#include "frontends/win32/owned_window.h"
#include "frontends/win32/unseen_watch.h"
#include "port/events.h"
#include "port/window_layer.h"

namespace corvane::win32 {

// Form1 on Windows: a borderless, black, topmost window over the primary monitor with an
// invisible pointer, plain black windows over the other monitors, and the drawing surface.
// Its messages, and those of the monitor covers, become events for the driver.
class SaverWindow {
public:
    SaverWindow(HINSTANCE instance, FrameCounter& counter);
    ~SaverWindow();
    SaverWindow(const SaverWindow&) = delete;
    SaverWindow& operator=(const SaverWindow&) = delete;

    HWND hwnd() const { return window_; }
    // What the window reported since the last take, as events, in order.
    void take_events(EventQueue& queue);
    Image& surface() { return surface_; }

    void show_full_screen();
    bool is_full_screen() const { return full_screen_; }
    bool is_visible() const;
    bool is_maximized() const { return maximized_; }
    // Preview: normal state, over the rectangle, hidden; the surface takes its size.
    void fit_hidden(const ScreenRect& rect);
    void start_timer(int milliseconds);

    // The program has put the pointer there: the movement that the system reports for
    // that is not the user's.
    void pointer_moved_to(int x, int y);
    // A dialog of the program has just gone: keys typed before this moment were aimed at it.
    void dialog_gone() { dialog_gone_at_ = GetTickCount(); }

    // Shows these areas of the picture, full screen (a preview copies itself).
    void present(const Image& picture, std::span<const PixelRect> areas);
    // The display's refresh rate in hertz; 0 when the system does not say.
    int refresh_rate() const;

    // Full screen, and nobody can see it: the display is off, or the session is locked or
    // disconnected. (A preview is left alone: its time limit ends it soon anyway.)
    bool unseen() const { return full_screen_ && unseen_.unseen(); }

private:
    template <typename Owner>
    friend LRESULT CALLBACK owned_window_proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void activation(WPARAM wparam, LPARAM lparam);
    bool aimed_at_dialog(LPARAM key_data) const;
    bool echoes_pointer_move(HWND window, LPARAM position);
    void paint(HWND window);
    void fit_surface_to_client();
    void cover_primary_monitor();
    void cover_other_monitors();
    static BOOL CALLBACK add_cover(HMONITOR monitor, HDC, LPRECT, LPARAM self);
    BOOL add_cover(HMONITOR monitor);
    bool is_cover(HWND window) const;

    HINSTANCE instance_;
    FrameCounter& counter_;
    HWND window_ = nullptr;
    HDC dc_ = nullptr;  // the class has its own DC, kept for the window's life
    std::vector<HWND> covers_;
    UnseenWatch unseen_;
    EventQueue events_;  // kept until the driver takes them between steps
    Image surface_;
    bool maximized_ = true;  // as the form is designed
    bool full_screen_ = false;
    bool timer_started_ = false;
    bool button_down_ = false;
    bool dialog_was_active_ = false;
    DWORD dialog_gone_at_ = 0;
    std::optional<POINT> pointer_put_at_;
};

}  // namespace corvane::win32
