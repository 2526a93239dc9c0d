#pragma once

#include "frontends/win32/saver_window.h"
#include "port/window_layer.h"

namespace corvane::win32 {

// The screensaver form's window. Its reports reach the program as the driver's events
// (SaverWindow, win32_driver_port.h).
class Win32Screen final : public Screen {
public:
    explicit Win32Screen(SaverWindow& saver) : saver_(saver) {}

    Image& surface() override { return saver_.surface(); }
    void show_full_screen() override { saver_.show_full_screen(); }
    bool is_visible() override { return saver_.is_visible(); }
    bool is_maximized() override { return saver_.is_maximized(); }

private:
    SaverWindow& saver_;
};

}  // namespace corvane::win32
