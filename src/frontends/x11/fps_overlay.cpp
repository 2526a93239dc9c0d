#include "frontends/x11/fps_overlay.h"

#include <string_view>

namespace corvane::x11 {

namespace {

// The font hacks use, then one that every X server has.
constexpr const char* kFonts[] = {"-*-courier-bold-r-normal-*-*-180-*-*-*-*-*-*", "fixed"};
// The box fits the widest figure expected, so it never needs to grow.
constexpr const char* kWidestText = "FPS: 99999999.9";
constexpr int kMargin = 10;  // from the window's left and bottom edges to the box
constexpr int kPadding = 4;  // around the text inside the box

}  // namespace

FpsOverlay::FpsOverlay(Display* display, Window window, Visual* visual)
    : display_(display), window_(window) {
    for (const char* name : kFonts)
        if ((font_ = XLoadQueryFont(display_, name))) break;
    if (!font_) return;
    XGCValues values{};
    values.font = font_->fid;
    // TrueColor: all channel bits set is white, none is black.
    values.foreground = visual->red_mask | visual->green_mask | visual->blue_mask;
    text_gc_ = XCreateGC(display_, window_, GCFont | GCForeground, &values);
    values.foreground = 0;
    box_gc_ = XCreateGC(display_, window_, GCForeground, &values);
    box_width_ =
        XTextWidth(font_, kWidestText, static_cast<int>(std::string_view(kWidestText).size())) +
        2 * kPadding;
}

FpsOverlay::~FpsOverlay() {
    if (text_gc_) XFreeGC(display_, text_gc_);
    if (box_gc_) XFreeGC(display_, box_gc_);
    if (font_) XFreeFont(display_, font_);
}

void FpsOverlay::draw(long frames, int window_height) {
    measure(frames);
    paint(window_height);
}

void FpsOverlay::draw_if_changed(long frames, int window_height) {
    const std::string before = text();
    measure(frames);
    if (text() != before) paint(window_height);
}

void FpsOverlay::measure(long frames) {
    if (const auto rate = rate_.count(frames, FrameRate::Clock::now())) shown_ = rate;
}

void FpsOverlay::paint(int window_height) {
    if (!font_) return;
    const std::string shown = text();
    const int line_height = font_->ascent + font_->descent;
    const int box_height = line_height + 2 * kPadding;
    const int box_top = window_height - kMargin - box_height;
    XFillRectangle(display_, window_, box_gc_, kMargin, box_top, static_cast<unsigned>(box_width_),
                   static_cast<unsigned>(box_height));
    XDrawString(display_, window_, text_gc_, kMargin + kPadding, box_top + kPadding + font_->ascent,
                shown.data(), static_cast<int>(shown.size()));
}

}  // namespace corvane::x11
