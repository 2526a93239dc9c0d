#include "frontends/win32/unseen_watch.h"

#include <cstddef>
#include <optional>

#include "frontends/win32/message_data.h"

namespace corvane::win32 {

namespace {
constexpr DWORD kDisplayOff = 0;
constexpr DWORD kNotifyForThisSession = 0;

using RegisterPower = HPOWERNOTIFY(WINAPI*)(HANDLE, LPCGUID, DWORD);
using UnregisterPower = BOOL(WINAPI*)(HPOWERNOTIFY);
using RegisterSession = BOOL(WINAPI*)(HWND, DWORD);
using UnregisterSession = BOOL(WINAPI*)(HWND);

template <typename Function>
Function look_up(HMODULE module, const char* name) {
    if (!module) return nullptr;
    // The cast through a generic function pointer is how a looked-up function gets its type.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

HMODULE user32() {
    return GetModuleHandleA("user32.dll");
}

// Loaded once and kept: the session functions live outside the libraries the program
// links with.
HMODULE wtsapi32() {
    static const HMODULE module = LoadLibraryA("wtsapi32.dll");
    return module;
}

// The display's state from a power report, as the system delivers it: sent (the sender
// waits while its data is read here) and carrying a display state. Any program can post
// the message with any lParam, which then is no address of ours and is never read.
std::optional<DWORD> display_state(LPARAM lparam) {
    if (!sent_by_another_thread()) return std::nullopt;
    const auto* setting = reinterpret_cast<const POWERBROADCAST_SETTING*>(lparam);
    constexpr std::size_t kReportSize = offsetof(POWERBROADCAST_SETTING, Data) + sizeof(DWORD);
    if (!setting || !readable(setting, kReportSize) || setting->DataLength != sizeof(DWORD))
        return std::nullopt;
    if (!IsEqualGUID(setting->PowerSetting, kConsoleDisplayState) &&
        !IsEqualGUID(setting->PowerSetting, kMonitorPowerOn))
        return std::nullopt;
    DWORD state = 0;
    CopyMemory(&state, setting->Data, sizeof state);
    return state;
}
}  // namespace

void UnseenWatch::start(HWND window) {
    stop();
    if (auto register_power =
            look_up<RegisterPower>(user32(), "RegisterPowerSettingNotification")) {
        display_ = register_power(window, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
        if (!display_)
            display_ = register_power(window, &kMonitorPowerOn, DEVICE_NOTIFY_WINDOW_HANDLE);
    }
    auto register_session = look_up<RegisterSession>(wtsapi32(), "WTSRegisterSessionNotification");
    if (register_session && register_session(window, kNotifyForThisSession))
        session_window_ = window;
}

void UnseenWatch::stop() {
    if (display_) {
        if (auto unregister =
                look_up<UnregisterPower>(user32(), "UnregisterPowerSettingNotification"))
            unregister(display_);
        display_ = nullptr;
    }
    if (session_window_) {
        if (auto unregister =
                look_up<UnregisterSession>(wtsapi32(), "WTSUnRegisterSessionNotification"))
            unregister(session_window_);
        session_window_ = nullptr;
    }
}

bool UnseenWatch::take(UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_POWERBROADCAST && wparam == PBT_POWERSETTINGCHANGE) {
        if (const std::optional<DWORD> state = display_state(lparam))
            display_off_ = *state == kDisplayOff;
        return true;
    }
    if (message != WM_WTSSESSION_CHANGE) return false;
    switch (wparam) {
        case WTS_SESSION_LOCK:
            locked_ = true;
            break;
        case WTS_SESSION_UNLOCK:
            locked_ = false;
            break;
        case WTS_CONSOLE_DISCONNECT:
        case WTS_REMOTE_DISCONNECT:
            disconnected_ = true;
            break;
        case WTS_CONSOLE_CONNECT:
        case WTS_REMOTE_CONNECT:
            disconnected_ = false;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace corvane::win32
