// Image pixels become the pixels of visuals that do not take them as they are.
#include "frontends/x11/pixel_format.h"

#include <gtest/gtest.h>

namespace corvane::x11 {
namespace {

// Checks that visual_pixel turns a 0x00RRGGBB image pixel into a visual's pixel by scaling each
// channel to the width of its mask and shifting it into that mask's place.
constexpr ChannelMasks kRgb565 = {0xF800, 0x07E0, 0x001F};
constexpr ChannelMasks kBgr888 = {0x0000FF, 0x00FF00, 0xFF0000};
constexpr ChannelMasks kRgb101010 = {0x3FF00000, 0x000FFC00, 0x000003FF};

// In the 565 rows, 0x80 is 128/255 of full: red's 31 levels give 15.56, which rounds to 16, and
// green's 63 give 31.6, which rounds to 32.
TEST(PixelFormat, EachChannelIsScaledToItsMaskAndPutInItsPlace) {
    const struct {
        ChannelMasks masks;
        std::uint32_t image_pixel;
        unsigned long visual_pixel;
    } cases[] = {
        {kImageMasks, 0x123456, 0x123456},
        {kBgr888, 0x123456, 0x563412},
        {kRgb565, 0xFFFFFF, 0xFFFF},
        {kRgb565, 0x000000, 0x0000},
        {kRgb565, 0xFF0000, 0xF800},
        {kRgb565, 0x00FF00, 0x07E0},
        {kRgb565, 0x0000FF, 0x001F},
        {kRgb565, 0x808080, (16ul << 11) | (32ul << 5) | 16ul},  // nearest level
        {kRgb101010, 0xFFFFFF, 0x3FFFFFFF},
        {kRgb101010, 0x010000, 4ul << 20},  // 1/255 of 1023
    };
    // The failure message names the image pixel in hex and the red mask, so that rows sharing an
    // input can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(visual_pixel(c.image_pixel, c.masks), c.visual_pixel)
            << std::hex << c.image_pixel << " under red mask " << c.masks.red;
}

}  // namespace
}  // namespace corvane::x11
