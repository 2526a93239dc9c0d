#include "frontends/win32/saver_window.h"

#include <windowsx.h>

#include <algorithm>
#include <exception>

#include "frontends/win32/dib.h"
#include "frontends/win32/kept_fault.h"
#include "frontends/win32/message_data.h"
#include "frontends/win32/owned_window.h"

namespace corvane::win32 {

namespace {

Key program_key(WPARAM virtual_key) {
    if (virtual_key == VK_SPACE) return Key::Space;
    if (virtual_key == VK_F1) return Key::F1;
    return Key::Other;
}
constexpr char kSaverClass[] = "CorvaneVuziSaver";
constexpr char kCoverClass[] = "CorvaneVuziCover";
constexpr char kTitle[] = "Corvane Vuzi";
constexpr UINT_PTR kPreviewTimer = 2;

void register_class(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, HBRUSH back) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = nullptr;  // the pointer is invisible over the screensaver
    wc.hbrBackground = back;
    wc.lpszClassName = name;
    RegisterClassExA(&wc);
}

bool is_mouse_button_down(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_XBUTTONDOWN;
}

bool is_mouse_button_up(UINT message) {
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP ||
           message == WM_XBUTTONUP;
}
}  // namespace

SaverWindow::SaverWindow(HINSTANCE instance, FrameCounter& counter)
    : instance_(instance), counter_(counter) {
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // The window keeps its own device context, so presenting a frame needs no GetDC.
    register_class(instance, kSaverClass, owned_window_proc<SaverWindow>, CS_OWNDC, black);
    register_class(instance, kCoverClass, owned_window_proc<SaverWindow>, 0, black);

    // Created hidden and as big as the screen: the start-up routine places the figure
    // with the form's size before the form is shown.
    window_ = CreateWindowExA(WS_EX_TOPMOST, kSaverClass, kTitle, WS_POPUP, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                              nullptr, instance, this);
    if (!window_) return;
    unseen_.start(window_);
    dc_ = GetDC(window_);
    fit_surface_to_client();
}

SaverWindow::~SaverWindow() {
    unseen_.stop();
    for (HWND cover : covers_) DestroyWindow(cover);
    if (window_) DestroyWindow(window_);
}

bool SaverWindow::is_visible() const {
    return window_ && IsWindowVisible(window_);
}

void SaverWindow::show_full_screen() {
    if (!window_) return;
    full_screen_ = true;
    maximized_ = true;
    cover_other_monitors();
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN), SWP_NOACTIVATE);
    ShowWindow(window_, SW_SHOWMAXIMIZED);
    SetForegroundWindow(window_);
    SetFocus(window_);
    fit_surface_to_client();
}

void SaverWindow::fit_hidden(const ScreenRect& rect) {
    if (!window_) return;
    full_screen_ = false;
    maximized_ = false;
    ShowWindow(window_, SW_HIDE);
    SetWindowPos(window_, nullptr, rect.left, rect.top, std::max(0, rect.right - rect.left),
                 std::max(0, rect.bottom - rect.top), SWP_NOZORDER | SWP_NOACTIVATE);
    fit_surface_to_client();
}

void SaverWindow::start_timer(int milliseconds) {
    if (window_)
        timer_started_ = SetTimer(window_, kPreviewTimer,
                                  static_cast<UINT>(std::max(milliseconds, 1)), nullptr) != 0;
}

int SaverWindow::refresh_rate() const {
    const int hz = dc_ ? GetDeviceCaps(dc_, VREFRESH) : 0;
    return hz > 1 ? hz : 0;  // 0 or 1 mean "the hardware default"
}

void SaverWindow::present(const Image& picture, std::span<const PixelRect> areas) {
    if (!full_screen_ || !dc_) return;
    // Each written area on its own: the figure's mirror images lie far apart.
    const LONGLONG start = counter_.now();
    for (const PixelRect& area : areas) blit_image(dc_, picture, area);
    counter_.add_presenting(counter_.now() - start);
}

void SaverWindow::fit_surface_to_client() {
    RECT client;
    if (!GetClientRect(window_, &client)) return;
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width == surface_.width() && height == surface_.height()) return;
    try {
        surface_.resize(width, height);
    } catch (const std::exception&) {
        // No memory for a picture of that size: the old picture stays, shown as far as
        // it reaches.
    }
}

// The window covers the primary monitor, at the size the system gives it now.
void SaverWindow::cover_primary_monitor() {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY);
    if (!monitor || !GetMonitorInfoA(monitor, &info)) return;
    const RECT& r = info.rcMonitor;
    SetWindowPos(window_, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOACTIVATE);
}

void SaverWindow::cover_other_monitors() {
    if (covers_.empty())
        EnumDisplayMonitors(nullptr, nullptr, add_cover, reinterpret_cast<LPARAM>(this));
}

BOOL CALLBACK SaverWindow::add_cover(HMONITOR monitor, HDC, LPRECT, LPARAM self_pointer) {
    return guarded([&] { return reinterpret_cast<SaverWindow*>(self_pointer)->add_cover(monitor); },
                   FALSE);
}

BOOL SaverWindow::add_cover(HMONITOR monitor) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info) || (info.dwFlags & MONITORINFOF_PRIMARY)) return TRUE;
    covers_.reserve(covers_.size() + 1);  // so that a cover made is always kept
    const RECT& r = info.rcMonitor;
    HWND cover = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kCoverClass, kTitle, WS_POPUP,
                                 r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr,
                                 nullptr, instance_, this);
    if (cover) {
        ShowWindow(cover, SW_SHOWNOACTIVATE);
        covers_.push_back(cover);
    }
    return TRUE;
}

bool SaverWindow::is_cover(HWND window) const {
    return std::find(covers_.begin(), covers_.end(), window) != covers_.end();
}

LRESULT SaverWindow::handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const bool form = window == window_;
    // What the window reports becomes events for the driver, which hands them to the
    // program between steps, and drops them once it has ended.
    // Input on a monitor cover counts as input on the screensaver form.
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        if (!aimed_at_dialog(lparam)) events_.push_back(event::KeyDown{program_key(wparam)});
        return 0;
    }
    if (is_mouse_button_down(message)) {
        button_down_ = true;
        events_.push_back(event::MouseDown{});
        return message == WM_XBUTTONDOWN;
    }
    if (is_mouse_button_up(message)) {
        if (button_down_) {
            button_down_ = false;
            events_.push_back(event::Click{});
        }
        return message == WM_XBUTTONUP;
    }
    if (message == WM_MOUSEMOVE) {
        // A cover reports its own client coordinates, which are never negative (a
        // negative coordinate would read as "no position recorded"); passing from one
        // window to another is a jump, as any real movement between monitors is.
        if (!echoes_pointer_move(window, lparam))
            events_.push_back(event::MouseMove{static_cast<float>(GET_X_LPARAM(lparam)),
                                               static_cast<float>(GET_Y_LPARAM(lparam))});
        return 0;
    }
    if (message == WM_CLOSE) {
        events_.push_back(event::Closed{});
        return 0;
    }
    if (message == WM_TIMER && form && wparam == kPreviewTimer && timer_started_) {
        events_.push_back(event::PreviewTimeLimit{});
        return 0;
    }
    switch (message) {
        case WM_ACTIVATE:
            if (form) activation(wparam, lparam);
            break;
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT) {
                SetCursor(nullptr);
                return TRUE;
            }
            break;
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
        case kPopUpSystemMenu:
            return 0;  // no menu to open
        case WM_SYSCOMMAND:
            if ((wparam & 0xFFF0) == SC_SCREENSAVE) return 0;  // this is the screensaver
            break;
        case WM_GETMINMAXINFO: {
            // The system sends it with the structure to fill (and refuses to post it); a
            // number that is no such structure is left alone.
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            if (!info || !readable(info, sizeof *info)) break;
            // Maximized means the whole primary monitor, not its work area.
            info->ptMaxPosition = {0, 0};
            info->ptMaxSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
            info->ptMaxTrackSize = info->ptMaxSize;
            return 0;
        }
        case WM_SIZE:
            if (form && wparam != SIZE_MINIMIZED) fit_surface_to_client();
            return 0;
        case WM_DISPLAYCHANGE:
            // The size comes from the system's own answer, not from the message, which any
            // program can post with any numbers.
            if (form && full_screen_) cover_primary_monitor();
            break;
        case WM_POWERBROADCAST:
        case WM_WTSSESSION_CHANGE:
            if (form && unseen_.take(message, wparam, lparam)) return TRUE;
            break;
        case WM_ERASEBKGND:
            if (form) return 1;  // WM_PAINT covers every pixel
            break;
        case WM_PAINT:
            paint(window);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// The screensaver form reports an activation only when it takes over again from another
// window of this program (a dialog shown over it), not when it is first shown or when
// the user comes back from another program.
void SaverWindow::activation(WPARAM wparam, LPARAM lparam) {
    const HWND other = reinterpret_cast<HWND>(lparam);
    const bool other_is_ours = other && other != window_ && !is_cover(other) &&
                               GetWindowThreadProcessId(other, nullptr) == GetCurrentThreadId();
    if (LOWORD(wparam) == WA_INACTIVE) {
        dialog_was_active_ = other_is_ours;
        return;
    }
    const bool back_from_dialog = dialog_was_active_ || other_is_ours;
    dialog_was_active_ = false;
    if (back_from_dialog) events_.push_back(event::Activated{});
}

void SaverWindow::take_events(EventQueue& queue) {
    queue.insert(queue.end(), events_.begin(), events_.end());
    events_.clear();
}

// The program puts the pointer in the middle of the screen when a dialog comes up. Where
// the dialog's window is not there yet (under Wine it appears a moment later), the system
// reports that jump to the screensaver form as a movement. It is not the user's, and
// taken as one it would be the reference that the next real movement is measured from.
void SaverWindow::pointer_moved_to(int x, int y) {
    pointer_put_at_ = POINT{x, y};
}

bool SaverWindow::echoes_pointer_move(HWND window, LPARAM position) {
    if (!pointer_put_at_) return false;
    POINT at = {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ClientToScreen(window, &at);
    const bool echo = at.x == pointer_put_at_->x && at.y == pointer_put_at_->y;
    pointer_put_at_.reset();
    return echo;
}

// A key that went down while a dialog of the program had the keyboard was meant for the
// dialog, even when it reaches the screensaver form after the dialog has gone: the repeats
// of a key held since then, or a key typed while the dialog was still closing.
bool SaverWindow::aimed_at_dialog(LPARAM key_data) const {
    constexpr LPARAM kWasDown = 1 << 30;
    if (key_data & kWasDown) return true;
    const auto typed_after_close = static_cast<LONG>(GetMessageTime() - dialog_gone_at_);
    return dialog_gone_at_ != 0 && typed_after_close < 0;
}

void SaverWindow::paint(HWND window) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (window == window_) {
        // Always the whole damaged part, so a dialog moved or closed over the screensaver
        // leaves the pattern intact.
        const LONGLONG start = counter_.now();
        const RECT& r = ps.rcPaint;
        blit_image(dc, surface_, {r.left, r.top, r.right, r.bottom});
        counter_.add_presenting(counter_.now() - start);
    }
    EndPaint(window, &ps);
}

}  // namespace corvane::win32
