#pragma once

// How the image's pixels (0x00RRGGBB) become the pixels of a TrueColor visual.

#include <cstdint>

namespace corvane::x11 {

struct ChannelMasks {
    unsigned long red = 0, green = 0, blue = 0;
};

// The masks under which the image's own 32-bit pixels can be sent unchanged.
inline constexpr ChannelMasks kImageMasks = {0xFF0000, 0x00FF00, 0x0000FF};

// The visual's pixel for an image pixel: each 8-bit channel scaled to its mask's width
// (rounded to the nearest level) and moved to its mask's place.
unsigned long visual_pixel(std::uint32_t image_pixel, const ChannelMasks& masks);

}  // namespace corvane::x11
