#pragma once

// Puts what was drawn on an X window: through shared memory (MIT-SHM) when the server
// offers it, else with a plain XPutImage (a remote display). A shared-memory put is not
// waited for; the next one starts once the server says it has read the last.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <span>
#include <vector>

#include "common/image.h"
#include "frontends/x11/pixel_format.h"

namespace corvane::x11 {

class Presenter {
public:
    Presenter(Display* display, Window window, Visual* visual, int depth);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Makes the image to put from; each side at least one pixel. Throws std::bad_alloc when
    // the memory for it runs out.
    void resize(int width, int height);
    // False while the server still reads the last shared-memory put.
    bool ready() const { return !in_flight_; }
    // Shows these areas of the picture (of the size given to resize), each on its own;
    // nothing while the last put is still being read. The requests go with the next flush
    // of the display.
    void put(const Image& picture, std::span<const PixelRect> areas);
    // Looks at an event; true when it told that a put has been read.
    bool handle(const XEvent& event);

    bool uses_shared_memory() const { return shm_.shmaddr != nullptr; }

private:
    bool attach_shared_image(int width, int height);
    void make_plain_image(int width, int height);
    void release_image();
    void copy_pixels(const Image& picture, const PixelRect& rect);

    Display* display_;
    Window window_;
    Visual* visual_;
    int depth_;
    GC gc_;
    ChannelMasks masks_;
    bool shm_offered_ = false;
    int completion_event_ = -1;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
    std::vector<PixelRect> areas_;  // what put() shows, within the image
    bool same_pixels_ = false;      // the image's pixels go to the server unchanged
    bool in_flight_ = false;
};

}  // namespace corvane::x11
