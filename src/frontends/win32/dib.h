#pragma once

#include <windows.h>

#include "common/image.h"

namespace corvane::win32 {

// Copies the part `rect` of the image to the same place in the device context, shifted by
// (dest_x, dest_y). The image's pixels are already in the layout of a top-down 32-bit
// DIB, so this is one SetDIBitsToDevice call with no conversion. Returns false on failure.
bool blit_image(HDC dc, const Image& image, PixelRect rect, int dest_x = 0, int dest_y = 0);

}  // namespace corvane::win32
