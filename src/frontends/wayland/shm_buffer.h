#pragma once

// A picture in memory shared with the compositor (wl_shm, XRGB8888: the Image's own pixel
// layout, so rows are copied as they are). The compositor holds it from an attach until
// it releases it; meanwhile it is not written.

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/image.h"

namespace corvane::wayland {

// The shared memory for a picture of this size cannot be had.
struct PictureTooLarge {
    int width = 0, height = 0;
};

class ShmBuffer {
public:
    // Whether a buffer of this size can be described to the compositor at all (a pool's
    // size is a 32-bit number in the protocol).
    static bool fits(int width, int height);
    // Each side at least one pixel. Throws PictureTooLarge.
    ShmBuffer(wl_shm* shm, int width, int height);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    wl_buffer* buffer() const { return buffer_; }
    // Rows of width() pixels, to draw over the picture's copy before an attach.
    std::uint32_t* pixels() { return static_cast<std::uint32_t*>(pixels_); }
    // Attached and not yet released by the compositor.
    bool held() const { return held_; }
    void attached() { held_ = true; }

    // What of the picture this buffer has not got yet: everything at first, then what was
    // drawn while the other buffer was shown.
    void add_stale(std::span<const PixelRect> areas);
    // Copies the stale areas and `areas` from the picture (of this buffer's size), each
    // pixel once where they overlap.
    void bring_up_to_date(const Image& picture, std::span<const PixelRect> areas);

private:
    static void released(void* data, wl_buffer* buffer);
    // `area` within this buffer and the picture.
    void copy(const Image& picture, const PixelRect& area);
    void add_clipped(std::vector<PixelRect>& rects, const PixelRect& area,
                     const Image& picture) const;

    int width_, height_;
    std::size_t bytes_ = 0;
    void* pixels_ = nullptr;
    wl_buffer* buffer_ = nullptr;
    bool held_ = false;
    std::vector<PixelRect> stale_;
    // More stale areas than this are kept as their bounding rectangle.
    static constexpr std::size_t kMostStaleAreas = 256;
};

}  // namespace corvane::wayland
