#pragma once

// --fps: the frame rate drawn over the picture in the lower left corner, as XScreenSaver's
// hacks draw theirs. The figure is measured over about a second and drawn after every
// present, and between presents whenever it changes (over a still it falls to nothing), on
// a black box of a fixed size, so that a shorter figure leaves nothing of a longer one
// behind and the picture is covered nowhere else.

#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "frontends/x11/frame_rate.h"

namespace corvane::x11 {

class FpsOverlay {
public:
    FpsOverlay(Display* display, Window window, Visual* visual);
    ~FpsOverlay();
    FpsOverlay(const FpsOverlay&) = delete;
    FpsOverlay& operator=(const FpsOverlay&) = delete;

    // After each present: counts the frames and draws the text at the window's lower left.
    void draw(long frames, int window_height);
    // Between presents: counts the frames and draws the text only when it has changed.
    void draw_if_changed(long frames, int window_height);
    // What it shows.
    std::string text() const { return frame_rate_text(shown_); }

private:
    void measure(long frames);
    void paint(int window_height);

    Display* display_;
    Window window_;
    XFontStruct* font_ = nullptr;  // none found: nothing is drawn
    GC text_gc_ = nullptr;
    GC box_gc_ = nullptr;
    int box_width_ = 0;
    FrameRate rate_;
    std::optional<double> shown_;
};

}  // namespace corvane::x11
