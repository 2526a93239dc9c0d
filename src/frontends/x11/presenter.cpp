/*
 * Keeps one XImage the size of the window and sends rectangles of a 0x00RRGGBB picture through it.
 * resize replaces the image, trying a shared-memory segment first and a client-memory image after.
 * It also decides whether rows can be copied byte for byte or must be converted pixel by pixel.
 * put clips the areas, fills them into the image and issues one request per area. With shared
 * memory it sets in_flight_, and further puts are dropped until handle sees the completion asked
 * for on the last area.
 */
#include "frontends/x11/presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include "frontends/x11/x_errors.h"

namespace corvane::x11 {

Presenter::Presenter(Display* display, Window window, Visual* visual, int depth)
    : display_(display),
      window_(window),
      visual_(visual),
      depth_(depth),
      gc_(XCreateGC(display, window, 0, nullptr)),
      masks_{visual->red_mask, visual->green_mask, visual->blue_mask} {
    shm_offered_ = XShmQueryExtension(display_) == True;
    // Without the extension completion_event_ stays -1, so handle claims no event.
    if (shm_offered_) completion_event_ = XShmGetEventBase(display_) + ShmCompletion;
}

Presenter::~Presenter() {
    release_image();
    XFreeGC(display_, gc_);
}

void Presenter::resize(int width, int height) {
    release_image();
    width = std::max(width, 1);
    height = std::max(height, 1);
    // A failed attach clears shm_offered_, so later resizes go straight to the plain image.
    if (!shm_offered_ || !attach_shared_image(width, height)) make_plain_image(width, height);
    const int native_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    // Rows are byte-copied only when the visual's layout equals the picture's uint32_t in host
    // byte order; otherwise each pixel is converted.
    same_pixels_ = masks_.red == kImageMasks.red && masks_.green == kImageMasks.green &&
                   masks_.blue == kImageMasks.blue && image_->bits_per_pixel == 32 &&
                   image_->byte_order == native_order;
}

bool Presenter::attach_shared_image(int width, int height) {
    image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                             &shm_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image_) return false;
    // Sized from Xlib's row stride, not from width * 4.
    const std::size_t bytes = static_cast<std::size_t>(image_->bytes_per_line) * height;
    shm_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    // (void*)-1 is shmat's failure value; a failed shmget maps to it so that one test covers both.
    void* memory = shm_.shmid >= 0 ? shmat(shm_.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    bool attached = false;
    if (memory != reinterpret_cast<void*>(-1)) {
        shm_.shmaddr = image_->data = static_cast<char*>(memory);
        shm_.readOnly = False;
        ErrorTrap trap(display_);
        attached = XShmAttach(display_, &shm_) && !trap.failed();
    }
    // Marked for removal at once: the segment goes when the last of us detaches, however
    // the program ends.
    if (shm_.shmid >= 0) shmctl(shm_.shmid, IPC_RMID, nullptr);
    if (attached) return true;
    if (shm_.shmaddr) shmdt(shm_.shmaddr);
    // data points into the detached segment; clearing it keeps XDestroyImage from freeing it.
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    shm_ = {};
    shm_offered_ = false;  // a remote display: shared memory will not work later either
    return false;
}

void Presenter::make_plain_image(int width, int height) {
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image_) throw std::bad_alloc();  // only when memory runs out
    image_->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image_->bytes_per_line),
                                                  static_cast<std::size_t>(height)));
    if (!image_->data) {
        XDestroyImage(image_);
        image_ = nullptr;
        throw std::bad_alloc();
    }
}

void Presenter::release_image() {
    if (!image_) return;
    if (uses_shared_memory()) {
        XShmDetach(display_, &shm_);
        XSync(display_, False);  // the server lets go before we do
        shmdt(shm_.shmaddr);
        image_->data = nullptr;
        shm_ = {};
    }
    XDestroyImage(image_);  // frees a plain image's pixels too
    image_ = nullptr;
    // Any pending completion belonged to the old image; clearing the flag lets the next put
    // proceed.
    in_flight_ = false;
}

void Presenter::copy_pixels(const Image& picture, const PixelRect& rect) {
    const int left = rect.left, right = rect.right;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::uint32_t* row = picture.pixels() + static_cast<std::size_t>(y) * picture.width();
        if (same_pixels_) {
            // same_pixels_ guarantees 4 bytes per pixel, so the byte offset is the pixel index
            // times 4.
            std::memcpy(image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line +
                            static_cast<std::size_t>(left) * 4,
                        row + left, static_cast<std::size_t>(right - left) * 4);
        } else {
            for (int x = left; x < right; ++x)
                XPutPixel(image_, x, y, visual_pixel(row[x], masks_));
        }
    }
}

void Presenter::put(const Image& picture, std::span<const PixelRect> areas) {
    // The frame is dropped rather than written into memory the server may still be reading.
    if (!image_ || in_flight_) return;
    areas_.assign(areas.begin(), areas.end());
    // With a width of 800, the area {-5, 10, 900, 20} clips to {0, 10, 800, 20}; a picture from
    // before a resize stays in bounds.
    const int width = std::min(picture.width(), image_->width);
    const int height = std::min(picture.height(), image_->height);
    std::erase_if(areas_, [&](PixelRect& a) {
        a = {std::max(a.left, 0), std::max(a.top, 0), std::min(a.right, width),
             std::min(a.bottom, height)};
        return a.empty();
    });
    // Nothing is sent, so no completion is asked for and in_flight_ stays false.
    if (areas_.empty()) return;
    for (const PixelRect& a : areas_) copy_pixels(picture, a);
    // The server reads requests in order: once it has read the last area, it has read all.
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        const PixelRect& a = areas_[i];
        const auto w = static_cast<unsigned>(a.right - a.left);
        const auto h = static_cast<unsigned>(a.bottom - a.top);
        if (uses_shared_memory()) {
            // Only the last request asks for a completion event, so one event marks the whole
            // frame read.
            const bool last = i + 1 == areas_.size();
            XShmPutImage(display_, window_, gc_, image_, a.left, a.top, a.left, a.top, w, h,
                         last ? True : False);
        } else {
            XPutImage(display_, window_, gc_, image_, a.left, a.top, a.left, a.top, w, h);
        }
    }
    in_flight_ = uses_shared_memory();
}

bool Presenter::handle(const XEvent& event) {
    if (event.type != completion_event_ || completion_event_ < 0) return false;
    in_flight_ = false;
    return true;
}

}  // namespace corvane::x11
