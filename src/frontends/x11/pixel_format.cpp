/*
 * Turns a 0x00RRGGBB pixel into a visual's pixel by rescaling each 8-bit channel to its mask's
 * levels and shifting it into place.
 */
#include "frontends/x11/pixel_format.h"

#include <bit>

namespace corvane::x11 {

namespace {

constexpr unsigned long kChannelMax = 255;

unsigned long place(std::uint32_t channel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long levels = mask >> shift;  // the channel's largest value
    // Rounds to the nearest level. For mask 0xF800, shift is 11 and levels is 31, so channel 128
    // gives (3968 + 127) / 255 = 16, placed as 16 << 11.
    return ((channel * levels + kChannelMax / 2) / kChannelMax) << shift;
}

}  // namespace

unsigned long visual_pixel(std::uint32_t image_pixel, const ChannelMasks& masks) {
    return place((image_pixel >> 16) & 0xFF, masks.red) |
           place((image_pixel >> 8) & 0xFF, masks.green) | place(image_pixel & 0xFF, masks.blue);
}

}  // namespace corvane::x11
