#pragma once

// --fps: the frame rate drawn over the picture in the lower left corner, as XScreenSaver's
// hacks draw theirs and as corvane does, white on a black box of a fixed size. Wayland has
// no server-side fonts: the characters of the text are drawn from a small bitmap font of
// their own. The box is drawn into a shared-memory buffer after the picture's copy, so the
// picture itself is never drawn over.

#include <cstdint>
#include <string_view>

#include "common/image.h"

namespace corvane::wayland {

class FpsOverlay {
public:
    // The box in a picture of this height: at the lower left, the same size at any text.
    static PixelRect box(int picture_height);
    // Draws `text` in its box over the pixels (rows of `width` pixels, `height` rows),
    // clipped to them; characters the font lacks are left blank.
    static void draw(std::string_view text, std::uint32_t* pixels, int width, int height);
};

}  // namespace corvane::wayland
