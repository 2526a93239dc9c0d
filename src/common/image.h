#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace corvane {

// A drawing colour as the program writes it: R + 256 * G + 65536 * B (0x00BBGGRR).
using ColorRef = std::uint32_t;

constexpr ColorRef rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// A rectangle of pixels, right and bottom exclusive; empty when right <= left.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

// A 32-bit picture, rows top-down, pixels stored as 0x00RRGGBB so that a Windows
// device-independent bitmap can show it without conversion. Starts black.
class Image {
public:
    // Each side is clamped to 0..kMaxSide, so that pixel counts and offsets fit any size_t.
    static constexpr int kMaxSide = 1 << 15;

    Image() = default;
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // All black again, and all of it counts as changed.
    void resize(int width, int height);

    ColorRef at(int x, int y) const;               // black outside the image
    void set_pixel(int x, int y, ColorRef color);  // ignored outside the image

    const std::uint32_t* pixels() const { return pixels_.data(); }
    std::uint32_t* pixels() { return pixels_.data(); }

    // The part written since the last call, so a window needs to show only that.
    // It is one bounding rectangle, empty when nothing was written.
    PixelRect take_changed();
    // Every write marks what it changed (clipped to the image), even when that is nothing.
    void mark_changed(const PixelRect& rect);

    // Counts the writes: resize, set_pixel and every mark_changed. While it stays the same,
    // the pixels do too.
    std::uint64_t writes() const { return writes_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    PixelRect changed_;
    std::uint64_t writes_ = 0;
};

// A real point (x, y) lies in pixel (floor(x), floor(y)). Everything is clipped to the
// image, however far outside the coordinates are; nothing is written out of bounds.
// A line or box with a NaN or infinite coordinate draws nothing.
//
// A line is one pixel wide and ends in both end pixels. Between them it has one pixel
// for each pixel centre along the major axis (the axis it spans more of) that lies
// within the line: the pixel where the line crosses that centre. The pixels of a line
// do not depend on its direction or on how much of it is clipped, and they mirror with
// the line, except where it crosses a centre exactly on a pixel border.
void draw_line(Image& image, float x1, float y1, float x2, float y2, ColorRef color);
// How draw_line stores a line, worked out before any pixel is written: up to two end
// pixels, then a walk of `count` pixels from `first`, each step moving `step` pixels and
// `minor` more whenever the 32-bit `fraction` carries as `fraction_step` is added. Offsets
// count pixels from the image's first. `ahead`, when not 0, is how far on to prefetch.
struct LineStores {
    std::array<std::ptrdiff_t, 2> ends = {};
    int end_count = 0;
    std::ptrdiff_t first = 0, step = 0, minor = 0, ahead = 0;
    std::uint32_t fraction = 0, fraction_step = 0;
    int count = 0;
    PixelRect changed;  // what the stores change
};
LineStores plan_line(const Image& image, float x1, float y1, float x2, float y2);

// The outline of the axis-parallel rectangle with corners (x1, y1) and (x2, y2): the
// pixel rows and columns of the corners, between the corners' pixels; inside untouched.
void draw_box(Image& image, float x1, float y1, float x2, float y2, ColorRef color);

// The pixel columns (left, right) and rows (top, bottom) of a box's outline on an image. A
// side beyond an edge becomes the column or row just outside it (-1, or the width or
// height) and is not drawn. Boxes with equal outlines write the same pixels.
struct BoxOutline {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const BoxOutline&, const BoxOutline&) = default;
};
// None when the box draws nothing: a corner not finite, or the box wholly outside.
std::optional<BoxOutline> box_outline(const Image& image, float x1, float y1, float x2, float y2);
// The same pixels as drawing each outline with draw_box in this colour, but where outlines
// share a row (mirror images do) each pixel of it is stored once.
void draw_outlines(Image& image, std::span<const BoxOutline> boxes, ColorRef color);

// The same pixels as draw_outlines, on a picture where the pixels of the outlines `there`
// hold this colour already (they were drawn so, and nothing has been drawn since): only
// the other pixels are stored. Boxes that keep their rows and columns cost nothing.
void draw_outlines_over(Image& image, std::span<const BoxOutline> boxes,
                        std::span<const BoxOutline> there, ColorRef color);

// How draw_outlines stores up to kMostOutlines outlines at once: the rows, merged where
// they overlap or touch, as fills of `count` pixels from `first`; then the columns between
// the rows, merged likewise, as `count` pixels down from `first`.
struct OutlineStores {
    static constexpr std::size_t kMostOutlines = 8;
    static constexpr std::size_t kMost = 2 * kMostOutlines;
    struct Run {
        std::ptrdiff_t first;
        int count;
    };
    std::array<Run, kMost> rows;  // the first row_count of them
    std::size_t row_count = 0;
    std::array<Run, kMost> columns;  // the first column_count of them
    std::size_t column_count = 0;
    PixelRect changed;
};
OutlineStores plan_outlines(const Image& image, std::span<const BoxOutline> boxes);

enum class BlitOp { Copy, Or };
// Copies a w x h block of src at (sx, sy) to dst at (dx, dy), clipped to both images.
// Or combines the source into the destination bit by bit. dst and src may be the same
// image, overlapping blocks included: the result is as if src were copied first.
void blit(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h, BlitOp op);

}  // namespace corvane
