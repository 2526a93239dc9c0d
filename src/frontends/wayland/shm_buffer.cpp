#include "frontends/wayland/shm_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace corvane::wayland {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

PixelRect bounding(std::span<const PixelRect> areas) {
    PixelRect round = areas.front();
    for (const PixelRect& a : areas) {
        round.left = std::min(round.left, a.left);
        round.top = std::min(round.top, a.top);
        round.right = std::max(round.right, a.right);
        round.bottom = std::max(round.bottom, a.bottom);
    }
    return round;
}

}  // namespace

bool ShmBuffer::fits(int width, int height) {
    return width > 0 && height > 0 &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel <=
               static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

ShmBuffer::ShmBuffer(wl_shm* shm, int width, int height) : width_(width), height_(height) {
    if (!fits(width, height)) throw PictureTooLarge{width, height};
    const std::size_t stride = static_cast<std::size_t>(width) * kBytesPerPixel;
    bytes_ = stride * static_cast<std::size_t>(height);
    const int fd = memfd_create("corvane-wayland", MFD_CLOEXEC);
    if (fd < 0) throw PictureTooLarge{width, height};
    // The memory is had now: a sparse file would fail only when drawn into.
    if (posix_fallocate(fd, 0, static_cast<off_t>(bytes_)) != 0) {
        close(fd);
        throw PictureTooLarge{width, height};
    }
    pixels_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels_ == MAP_FAILED) {
        pixels_ = nullptr;
        close(fd);
        throw PictureTooLarge{width, height};
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes_));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride),
                                        WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    static const wl_buffer_listener listener = {.release = released};
    wl_buffer_add_listener(buffer_, &listener, this);
    stale_.push_back({0, 0, width, height});
}

ShmBuffer::~ShmBuffer() {
    if (buffer_) wl_buffer_destroy(buffer_);
    if (pixels_) munmap(pixels_, bytes_);
}

void ShmBuffer::released(void* data, wl_buffer*) {
    static_cast<ShmBuffer*>(data)->held_ = false;
}

void ShmBuffer::add_stale(std::span<const PixelRect> areas) {
    if (areas.empty()) return;
    stale_.insert(stale_.end(), areas.begin(), areas.end());
    if (stale_.size() > kMostStaleAreas) stale_.assign(1, bounding(stale_));
}

void ShmBuffer::bring_up_to_date(const Image& picture, std::span<const PixelRect> areas) {
    for (const PixelRect& area : stale_) copy(picture, area);
    for (const PixelRect& area : areas) copy(picture, area);
    stale_.clear();
}

void ShmBuffer::copy(const Image& picture, const PixelRect& area) {
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const int right = std::min({area.right, width_, picture.width()});
    const int bottom = std::min({area.bottom, height_, picture.height()});
    if (right <= left || bottom <= top) return;
    auto* to = static_cast<std::uint32_t*>(pixels_);
    const std::uint32_t* from = picture.pixels();
    const std::size_t row_bytes = static_cast<std::size_t>(right - left) * kBytesPerPixel;
    for (int y = top; y < bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(left);
        const std::size_t from_at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
            static_cast<std::size_t>(left);
        std::memcpy(to + at, from + from_at, row_bytes);
    }
}

}  // namespace corvane::wayland
