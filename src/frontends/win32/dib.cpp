#include "frontends/win32/dib.h"

#include <algorithm>

namespace corvane::win32 {

bool blit_image(HDC dc, const Image& image, PixelRect rect, int dest_x, int dest_y) {
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, image.width());
    rect.bottom = std::min(rect.bottom, image.height());
    if (!dc || rect.empty()) return false;

    // The DIB handed over starts at the first row of the rectangle and is exactly as tall,
    // so the source's y is 0 whichever corner the system counts rows from.
    const int rows = rect.bottom - rect.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = image.width();
    info.bmiHeader.biHeight = -rows;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint32_t* first_row = image.pixels() + static_cast<std::size_t>(rect.top) *
                                                          static_cast<std::size_t>(image.width());
    const int copied = SetDIBitsToDevice(dc, rect.left + dest_x, rect.top + dest_y,
                                         static_cast<DWORD>(rect.right - rect.left),
                                         static_cast<DWORD>(rows), rect.left, 0, 0,
                                         static_cast<UINT>(rows), first_row, &info, DIB_RGB_COLORS);
    return copied > 0;
}

}  // namespace corvane::win32
