#pragma once

// What the Windows-side tests share: the front end's roles, made afresh for each case as
// the program makes them (the process holds the single-instance mutex, the screensaver
// window is shared by the roles), and ways to reach the windows they make.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

#include "frontends/win32/dialog_windows.h"
#include "frontends/win32/frame_counter.h"
#include "frontends/win32/message_pump.h"
#include "frontends/win32/saver_window.h"
#include "frontends/win32/win32_dialogs.h"
#include "frontends/win32/win32_driver_port.h"
#include "frontends/win32/win32_files.h"
#include "frontends/win32/win32_instance.h"
#include "frontends/win32/win32_preview_host.h"
#include "frontends/win32/win32_process.h"
#include "frontends/win32/win32_screen.h"
#include "frontends/win32/win32_services.h"

namespace corvane::win32 {

inline HWND to_hwnd(std::int32_t handle) {
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle));
}

inline std::int32_t handle_of(HWND window) {
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(window));
}

// Dispatches whatever waits, as a message loop would.
inline void pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// What a dialog reports, as it comes.
struct FormRecorder final : FormEvents {
    std::vector<int> clicked;
    int activations = 0;
    int closes = 0;
    void button_clicked(int control) override { clicked.push_back(control); }
    void activated() override { ++activations; }
    void closed_by_user() override { ++closes; }
};

class LayerTest : public testing::Test {
protected:
    // Handles the messages that wait and hands what the screensaver window made of them to
    // `program`, as the driver does between frames.
    void take_events(ScreensaverEvents& program) {
        EventQueue queue;
        port_.poll_events(queue);
        for (const Event& e : queue)
            std::visit(
                [&](const auto& one) {
                    using E = std::decay_t<decltype(one)>;
                    if constexpr (std::is_same_v<E, event::KeyDown>) program.key_down(one.key);
                    if constexpr (std::is_same_v<E, event::MouseDown>) program.mouse_down();
                    if constexpr (std::is_same_v<E, event::MouseMove>)
                        program.mouse_move(one.x, one.y);
                    if constexpr (std::is_same_v<E, event::Click>) program.click();
                    if constexpr (std::is_same_v<E, event::Activated>) program.activated();
                    if constexpr (std::is_same_v<E, event::Closed>) program.closed();
                    if constexpr (std::is_same_v<E, event::PreviewTimeLimit>)
                        program.preview_time_limit();
                    // The window never reports a new size or a stop.
                    if constexpr (std::is_same_v<E, event::Resized> ||
                                  std::is_same_v<E, event::Stop>)
                        ADD_FAILURE() << "an event the window never reports";
                },
                e);
    }
    HWND saver() { return to_hwnd(single_instance_.window_handle()); }

    HINSTANCE instance_ = GetModuleHandleA(nullptr);
    Win32Process process_;
    FrameCounter counter_;
    SaverWindow saver_{instance_, counter_};
    DialogWindows windows_{instance_};
    MessagePump pump_{windows_};
    Win32Screen screen_{saver_};
    Win32Instance single_instance_{process_, saver_};
    Win32Files files_;
    Win32PreviewHost preview_{saver_};
    Win32Dialogs dialogs_{saver_, windows_, pump_};
    Win32Services services_{saver_, windows_};
    Win32DriverPort port_{saver_, pump_, counter_};
};

}  // namespace corvane::win32
