#include "frontends/win32/win32_instance.h"

namespace corvane::win32 {

void Win32Instance::set_screensaver_activation(bool on) {
    WORD ignored = 0;  // this action takes no data; a 16-bit zero is passed all the same
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, on ? TRUE : FALSE, &ignored, 0);
}

std::int32_t Win32Instance::window_handle() {
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(saver_.hwnd()));
}

std::int32_t Win32Instance::process_id() {
    return static_cast<std::int32_t>(GetCurrentProcessId());
}

}  // namespace corvane::win32
