#pragma once

#include <algorithm>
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

struct LineStores;

// Which parts of a picture were written, finer than one rectangle: the rows in bands of
// kBandRows, and each band's columns in at most kMostChunks chunks of a power-of-two width.
// A window then needs to show only the written chunks of each band, where one rectangle
// round them all would be nearly the whole screen (a figure's four mirror images lie
// towards the four corners).
class ChangedBands {
public:
    static constexpr int kBandRows = 32;
    static constexpr int kMostChunks = 64;
    // Within a band, written stretches this many chunks apart or closer are shown as one:
    // a rectangle of its own costs a window more than showing a few pixels again.
    static constexpr int kJoinedGap = 4;

    // Nothing marked.
    void resize(int width, int height);
    // The width of a chunk is 1 << chunk_shift().
    int chunk_shift() const { return chunk_shift_; }

    // `rect` lies within the picture and is not empty.
    void mark(const PixelRect& rect);
    // The pixels (along + k, (across + k * step) >> 32) for k in [0, count) if x_major,
    // else with x and y swapped; all within the picture.
    void mark_walk(bool x_major, int along, int count, std::int64_t across, std::int64_t step);

    // Appends the marked parts, each cut to `bounds`, as rectangles that do not overlap,
    // band by band from the top; bands marked alike one under the other share rectangles.
    // Then nothing is marked.
    void take(const PixelRect& bounds, std::vector<PixelRect>& areas);
    void clear();

    // The pixel (x, y), within the picture.
    void mark_pixel(int x, int y) {
        const int band = y / kBandRows;
        bands_[static_cast<std::size_t>(band)] |= std::uint64_t{1} << (x >> chunk_shift_);
        first_ = std::min(first_, band);
        last_ = std::max(last_, band);
    }

private:
    int width_ = 0;
    int height_ = 0;
    int chunk_shift_ = 0;
    std::vector<std::uint64_t> bands_;  // a bit for each chunk of the band
    int first_ = kMaxBand, last_ = -1;  // the marked bands lie in first_..last_
    static constexpr int kMaxBand = 1 << 30;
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

    // The part written since the last take, so a window needs to show only that.
    // It is one bounding rectangle, empty when nothing was written.
    PixelRect take_changed();
    // The same, finer: rectangles that do not overlap, within that bounding rectangle,
    // which together hold every pixel written since the last take (see ChangedBands).
    // `areas` is emptied first; none when nothing was written. Where the picture is taken
    // seldom for how much is drawn (more than kMostBandedWrites writes between two takes,
    // as at an unlimited frame rate), the areas of a window's few presentations would
    // cover most of it anyway, and marking them would slow every frame: from then on,
    // until takes come as often again, the area is the bounding rectangle alone.
    void take_changed_areas(std::vector<PixelRect>& areas);
    static constexpr std::uint64_t kMostBandedWrites = 2048;
    // Every write marks what it changed (clipped to the image), even when that is nothing.
    void mark_changed(const PixelRect& rect);
    // Several parts written as one write: each within the image and not empty, `bounds`
    // the rectangle round them all. Only the bounds count when the write is not marked by
    // band (marks_by_band() before it), and the parts may then be left out.
    void mark_changed(std::span<const PixelRect> parts, const PixelRect& bounds);
    bool marks_by_band() const { return writes_ < banded_until_; }
    // What the stores of a line (plan_line) change.
    void mark_line_changed(const LineStores& line);

    // Counts the writes: resize, set_pixel and every mark_changed. While it stays the same,
    // the pixels do too.
    std::uint64_t writes() const { return writes_; }

private:
    // After a take: whether the writes until the next take are marked by band.
    void next_take();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    PixelRect changed_;
    ChangedBands bands_;
    std::uint64_t writes_ = 0;
    std::uint64_t taken_at_ = 0;      // writes_ at the last take
    std::uint64_t banded_until_ = 0;  // the writes up to this count are marked by band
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
    std::array<int, 2> end_x = {}, end_y = {};  // the end pixels' columns and rows
    int end_count = 0;
    std::ptrdiff_t first = 0, step = 0, minor = 0, ahead = 0;
    std::uint32_t fraction = 0, fraction_step = 0;
    int count = 0;
    PixelRect changed;  // what the stores change
    // The walk's pixels in coordinates: (along + k, (across + k * across_step) >> 32) for
    // k in [0, count), x and y swapped when the line runs more down than across.
    bool x_major = true;
    int along = 0;
    std::int64_t across = 0, across_step = 0;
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
