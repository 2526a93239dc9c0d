/*
 * Reaches another process's window by its 32-bit number. Each call turns the number back into a
 * handle and checks that it is still a window, skipping it quietly if it is gone. It then draws
 * through the whole window's device context and releases that context afterwards.
 */
#include "frontends/win32/win32_preview_host.h"

#include <windows.h>

#include "frontends/win32/dib.h"

namespace corvane::win32 {

namespace {
// A window of any process that can still be drawn on; null when it is gone.
HWND live_window(std::int32_t handle) {
    HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(handle));
    return window && IsWindow(window) ? window : nullptr;
}
}  // namespace

std::optional<ScreenRect> Win32PreviewHost::window_rect(std::int32_t window) {
    HWND live = live_window(window);
    RECT r;
    if (!live || !GetWindowRect(live, &r)) return std::nullopt;
    return ScreenRect{r.left, r.top, r.right, r.bottom};
}

void Win32PreviewHost::copy_to_window(std::int32_t window, const Image& image, int width,
                                      int height) {
    HWND live = live_window(window);
    if (!live) return;
    // GetWindowDC, not GetDC: (0,0) is the outer corner of the window, its frame included.
    HDC dc = GetWindowDC(live);
    if (!dc) return;
    blit_image(dc, image, {0, 0, width, height});
    ReleaseDC(live, dc);
}

void Win32PreviewHost::set_window_pixel(std::int32_t window, int x, int y, ColorRef color) {
    HWND live = live_window(window);
    if (!live) return;
    HDC dc = GetWindowDC(live);
    if (!dc) return;
    SetPixel(dc, x, y, color);
    ReleaseDC(live, dc);
}

}  // namespace corvane::win32
