/*
 * Hands out the screensaver form's window handle, narrowed to 32 bits.
 */
#include "frontends/win32/win32_screen.h"

namespace corvane::win32 {

std::int32_t Win32Screen::window_handle() {
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(saver_.hwnd()));
}

}  // namespace corvane::win32
