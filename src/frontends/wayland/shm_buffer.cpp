/*
 * Keeps one picture-sized block of memory shared with the compositor and copies into it only what
 * changed. The constructor gets the memory from a memfd, maps it into this process and hands it to
 * the compositor as a wl_buffer, with the whole picture marked stale. add_stale gathers areas
 * drawn while this buffer was not the one updated. bring_up_to_date clips those and the new areas
 * to both sizes, cuts them into row bands, merges overlapping spans in each band and copies every
 * pixel once. The release listener clears held_, which attached() sets.
 */
#include "frontends/wayland/shm_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace corvane::wayland {

namespace {

constexpr std::size_t kBytesPerPixel = 4;

// Smallest rectangle around all the areas; front() is read first, so the span must not be empty.
// For example, {0,0,10,10} and {20,5,30,8} give {0,0,30,10}.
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

// The sizes multiply in size_t, so the product cannot overflow before the comparison. For example,
// 16384 x 16384 x 4 = 1073741824 fits under 2147483647, but 32768 x 16384 x 4 = 2147483648 does
// not.
bool ShmBuffer::fits(int width, int height) {
    return width > 0 && height > 0 &&
           static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel <=
               static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
}

ShmBuffer::ShmBuffer(wl_shm* shm, int width, int height) : width_(width), height_(height) {
    if (!fits(width, height)) throw PictureTooLarge{width, height};
    const std::size_t stride = static_cast<std::size_t>(width) * kBytesPerPixel;
    bytes_ = stride * static_cast<std::size_t>(height);
    // Every failure from here on is reported as PictureTooLarge, so a caller handles one kind of
    // error.
    const int fd = memfd_create("corvane-wayland", MFD_CLOEXEC);
    if (fd < 0) throw PictureTooLarge{width, height};
    // The memory is had now: a sparse file would fail only when drawn into.
    if (posix_fallocate(fd, 0, static_cast<off_t>(bytes_)) != 0) {
        close(fd);
        throw PictureTooLarge{width, height};
    }
    // MAP_SHARED, so what is written here is what the compositor reads from the same file.
    pixels_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels_ == MAP_FAILED) {
        pixels_ = nullptr;
        close(fd);
        throw PictureTooLarge{width, height};
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes_));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride),
                                        WL_SHM_FORMAT_XRGB8888);
    // The pool and the descriptor can go once the buffer exists, because the mapping and the
    // buffer keep the memory.
    wl_shm_pool_destroy(pool);
    close(fd);
    // The listener is static, so it outlives every buffer. Its data is `this`, so the ShmBuffer
    // must keep one address while the buffer lives; copying is deleted and no move is declared.
    static const wl_buffer_listener listener = {.release = released};
    wl_buffer_add_listener(buffer_, &listener, this);
    // A new buffer holds nothing of the picture yet, so all of it is stale.
    stale_.push_back({0, 0, width, height});
}

ShmBuffer::~ShmBuffer() {
    if (buffer_) wl_buffer_destroy(buffer_);
    if (pixels_) munmap(pixels_, bytes_);
}

// Runs on the compositor's release event: from then on the buffer may be written again.
void ShmBuffer::released(void* data, wl_buffer*) {
    static_cast<ShmBuffer*>(data)->held_ = false;
}

void ShmBuffer::add_stale(std::span<const PixelRect> areas) {
    if (areas.empty()) return;
    stale_.insert(stale_.end(), areas.begin(), areas.end());
    // Past kMostStaleAreas the list collapses into one bounding rectangle. This may copy more
    // pixels than needed, but it caps the list's length.
    if (stale_.size() > kMostStaleAreas) stale_.assign(1, bounding(stale_));
}

void ShmBuffer::bring_up_to_date(const Image& picture, std::span<const PixelRect> areas) {
    // What is stale here was mostly drawn over again since: each pixel is copied once.
    std::vector<PixelRect> wanted;
    // Clipping to both sizes first keeps every copied row inside this buffer and inside the
    // picture, even when their sizes differ.
    for (const PixelRect& area : stale_) add_clipped(wanted, area, picture);
    for (const PixelRect& area : areas) add_clipped(wanted, area, picture);
    // Stale areas are dropped even when nothing is left to copy: clipped away means nothing of
    // them lies in this buffer.
    stale_.clear();
    if (wanted.empty()) return;
    // The rows in runs across which no rectangle starts or ends, each run's spans joined.
    std::vector<int> edges;
    for (const PixelRect& r : wanted) {
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> spans;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const int top = edges[e], bottom = edges[e + 1];
        spans.clear();
        for (const PixelRect& r : wanted)
            if (r.top <= top && bottom <= r.bottom) spans.emplace_back(r.left, r.right);
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 0; i < spans.size();) {
            int left = spans[i].first, right = spans[i].second;
            // Spans that only touch (the next left equals this right) are joined too, because
            // right is exclusive.
            for (++i; i < spans.size() && spans[i].first <= right; ++i)
                right = std::max(right, spans[i].second);
            copy(picture, {left, top, right, bottom});
        }
    }
}

void ShmBuffer::add_clipped(std::vector<PixelRect>& rects, const PixelRect& area,
                            const Image& picture) const {
    // An area wholly off the buffer or the picture comes out empty and is dropped.
    const PixelRect clipped{std::max(area.left, 0), std::max(area.top, 0),
                            std::min({area.right, width_, picture.width()}),
                            std::min({area.bottom, height_, picture.height()})};
    if (!clipped.empty()) rects.push_back(clipped);
}

void ShmBuffer::copy(const Image& picture, const PixelRect& area) {
    auto* to = static_cast<std::uint32_t*>(pixels_);
    const std::uint32_t* from = picture.pixels();
    // Both images are rows of 32-bit pixels with no padding. A pixel's offset is y times that
    // image's own width plus left, and the two widths may differ.
    const std::size_t row_bytes = static_cast<std::size_t>(area.right - area.left) * kBytesPerPixel;
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(area.left);
        const std::size_t from_at =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
            static_cast<std::size_t>(area.left);
        std::memcpy(to + at, from + from_at, row_bytes);
    }
}

}  // namespace corvane::wayland
