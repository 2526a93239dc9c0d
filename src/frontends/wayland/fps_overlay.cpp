#include "frontends/wayland/fps_overlay.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace corvane::wayland {

namespace {

// Each character is 5 x 7 dots, a row to a byte, the leftmost dot in bit 4; each dot is
// kDot x kDot pixels.
constexpr int kDotsWide = 5;
constexpr int kDotsHigh = 7;
constexpr int kDot = 2;
constexpr int kAdvance = (kDotsWide + 1) * kDot;  // a dot's gap between characters
constexpr int kLineHeight = (kDotsHigh + 2) * kDot;
constexpr int kMargin = 10;  // from the picture's left and bottom edges to the box
constexpr int kPadding = 4;  // around the text inside the box
// The box fits the widest figure expected, so it never needs to grow.
constexpr std::size_t kWidestText = std::string_view("FPS: 99999999.9").size();
constexpr std::uint32_t kWhite = 0x00ffffff;
constexpr std::uint32_t kBlack = 0;

struct Glyph {
    char character;
    std::array<std::uint8_t, kDotsHigh> rows;
};

// The characters of the overlay's text.
constexpr Glyph kGlyphs[] = {
    {'0', {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}},
    {'1', {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'2', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}},
    {'3', {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e}},
    {'4', {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}},
    {'5', {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e}},
    {'6', {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}},
    {'7', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}},
    {'9', {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0c, 0x0c}},
    {':', {0x00, 0x0c, 0x0c, 0x00, 0x0c, 0x0c, 0x00}},
    {'F', {0x1f, 0x10, 0x10, 0x1e, 0x10, 0x10, 0x10}},
    {'P', {0x1e, 0x11, 0x11, 0x1e, 0x10, 0x10, 0x10}},
    {'S', {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e}},
};

const Glyph* glyph_of(char c) {
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == c) return &glyph;
    return nullptr;
}

}  // namespace

PixelRect FpsOverlay::box(int picture_height) {
    const int width = static_cast<int>(kWidestText) * kAdvance + 2 * kPadding;
    const int height = kLineHeight + 2 * kPadding;
    const int top = picture_height - kMargin - height;
    return {kMargin, top, kMargin + width, top + height};
}

void FpsOverlay::draw(std::string_view text, std::uint32_t* pixels, int width, int height) {
    const PixelRect whole = box(height);
    const auto put = [&](int x, int y, std::uint32_t color) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)] = color;
    };
    for (int y = whole.top; y < whole.bottom; ++y)
        for (int x = whole.left; x < whole.right; ++x) put(x, y, kBlack);
    const int top = whole.top + kPadding + kDot;
    int left = whole.left + kPadding;
    for (const char c : text.substr(0, kWidestText)) {
        if (const Glyph* glyph = glyph_of(c))
            for (int row = 0; row < kDotsHigh; ++row)
                for (int column = 0; column < kDotsWide; ++column)
                    if (glyph->rows[static_cast<std::size_t>(row)] &
                        (1u << (kDotsWide - 1 - column)))
                        for (int dy = 0; dy < kDot; ++dy)
                            for (int dx = 0; dx < kDot; ++dx)
                                put(left + column * kDot + dx, top + row * kDot + dy, kWhite);
        left += kAdvance;
    }
}

}  // namespace corvane::wayland
