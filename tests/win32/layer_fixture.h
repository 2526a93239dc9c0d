#pragma once

// What the Windows-side tests share: a fresh window layer for each case (as the program
// has one: it holds the single-instance mutex and owns the screensaver window), and ways
// to reach the windows it makes.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "frontends/win32/win32_window_layer.h"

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
    HWND saver() { return to_hwnd(layer_.window_handle()); }

    Win32WindowLayer layer_{GetModuleHandleA(nullptr)};
};

}  // namespace corvane::win32
