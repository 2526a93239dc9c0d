#pragma once

#include <windows.h>

namespace corvane::win32 {

// The power settings reported: the console display's state (0 off, 1 on, 2 dimmed), and,
// on systems without it, the monitors' power (0 off, 1 on).
inline constexpr GUID kConsoleDisplayState = {
    0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
inline constexpr GUID kMonitorPowerOn = {
    0x02731015, 0x4510, 0x4526, {0x99, 0xe6, 0xe5, 0xa1, 0x7e, 0xbd, 0x1a, 0xea}};

// Whether anyone can see the screen, as the system reports it to a window: the console
// display's power state (off; a dimmed display is still seen) and the session's lock and
// connection. The functions that ask for these reports are looked up at run time: where a
// system lacks them, nothing is reported and the screen always counts as seen.
class UnseenWatch {
public:
    UnseenWatch() = default;
    ~UnseenWatch() { stop(); }
    UnseenWatch(const UnseenWatch&) = delete;
    UnseenWatch& operator=(const UnseenWatch&) = delete;

    // Asks for the reports to go to the window, until stop().
    void start(HWND window);
    void stop();

    // Takes a message of the window: true when it was one of these reports.
    bool take(UINT message, WPARAM wparam, LPARAM lparam);

    bool unseen() const { return display_off_ || locked_ || disconnected_; }

private:
    HPOWERNOTIFY display_ = nullptr;
    HWND session_window_ = nullptr;
    bool display_off_ = false;
    bool locked_ = false;
    bool disconnected_ = false;
};

}  // namespace corvane::win32
