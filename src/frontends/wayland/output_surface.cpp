/*
 * Shows the picture on one surface: a layer-shell surface bound to an output, or a full-screen xdg
 * toplevel where that shell is missing. Configure events set the logical size, and the output's
 * integer scale or the preferred fractional scale turns it into a buffer size. present() copies
 * the changed areas into a free shared-memory buffer, draws the frame-rate overlay, damages a few
 * rectangles and commits with a frame callback. The outstanding callback and the time it was
 * requested gate the next present and tell whether anyone still sees the surface.
 */
#include "frontends/wayland/output_surface.h"

#include <cmath>
#include <vector>

#include "frontends/wayland/damage.h"
#include "frontends/wayland/fps_overlay.h"

namespace corvane::wayland {

namespace {

// The namespace that tells the compositor what the layer surface is for.
constexpr const char* kLayerNamespace = "corvane-vuzi";
// Fractional scales come in 120ths.
constexpr double kFractionalDenominator = 120.0;
// A frame callback that has not come for this long after a present: nobody sees the surface.
constexpr auto kUnseenAfter = std::chrono::milliseconds(500);
// The rectangles a present damages at most (see damage.h).
constexpr std::size_t kMostDamaged = 4;
// Where the output does not tell its refresh rate.
constexpr auto kDefaultRefresh = std::chrono::nanoseconds(1000000000 / 60);
// A window's size where the compositor leaves it to the program and tells no output size.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// Recovers the OutputSurface that every listener here was registered with as its user data.
OutputSurface* self(void* data) {
    return static_cast<OutputSurface*>(data);
}

}  // namespace

// entered_ stands in for the output only on the xdg window, whose output_ is null; leave is
// ignored, so entered_ keeps the last output entered.
const wl_surface_listener OutputSurface::kSurfaceListener = {
    .enter = [](void* data, wl_surface*, wl_output* output) { self(data)->entered_ = output; },
    .leave = [](void*, wl_surface*, wl_output*) {},
};

const zwlr_layer_surface_v1_listener OutputSurface::kLayerListener = {
    .configure =
        [](void* data, zwlr_layer_surface_v1* layer_surface, std::uint32_t serial,
           std::uint32_t width, std::uint32_t height) {
            // Acknowledged before the size is taken; sizes are clamped to Image::kMaxSide so the
            // cast to int cannot overflow.
            zwlr_layer_surface_v1_ack_configure(layer_surface, serial);
            self(data)->configure(
                static_cast<int>(std::min<std::uint32_t>(width, Image::kMaxSide)),
                static_cast<int>(std::min<std::uint32_t>(height, Image::kMaxSide)));
        },
    .closed = [](void* data, zwlr_layer_surface_v1*) { self(data)->closed_ = true; },
};

const xdg_surface_listener OutputSurface::kXdgSurfaceListener = {
    .configure =
        [](void* data, xdg_surface* surface, std::uint32_t serial) {
            xdg_surface_ack_configure(surface, serial);
            OutputSurface* s = self(data);
            // The toplevel's configure, which comes before the xdg_surface configure in the same
            // burst, left its size here; zero means the compositor leaves the size to the program.
            int width = s->window_width_, height = s->window_height_;
            if (width <= 0 || height <= 0) {
                width = kWindowWidth;
                height = kWindowHeight;
                const auto& outputs = s->connection_.outputs();
                // Falls back to the first output's logical size, e.g. a 3840x2160 mode at scale 2
                // gives 1920x1080; with no mode yet, 1280x720 stays.
                if (!outputs.empty() && outputs.front()->width > 0) {
                    width = outputs.front()->width / outputs.front()->scale;
                    height = outputs.front()->height / outputs.front()->scale;
                }
            }
            s->configure(width, height);
        },
};

const xdg_toplevel_listener OutputSurface::kToplevelListener = {
    .configure =
        [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
            // Negative sizes clamp to 0, which the xdg_surface configure treats as no size given.
            self(data)->window_width_ = std::clamp(width, 0, Image::kMaxSide);
            self(data)->window_height_ = std::clamp(height, 0, Image::kMaxSide);
        },
    .close = [](void* data, xdg_toplevel*) { self(data)->closed_ = true; },
    // Not sent at the version bound.
    .configure_bounds = nullptr,
    .wm_capabilities = nullptr,
};

const wl_callback_listener OutputSurface::kFrameListener = {
    .done =
        [](void* data, wl_callback* callback, std::uint32_t) {
            OutputSurface* s = self(data);
            // frame_ is cleared only when it is still this callback, since request_frame may have
            // replaced it.
            wl_callback_destroy(callback);
            if (s->frame_ == callback) s->frame_ = nullptr;
            // This lets ready_to_present allow the next present.
            s->frame_pending_ = false;
        },
};

const wp_fractional_scale_v1_listener OutputSurface::kFractionalListener = {
    .preferred_scale =
        [](void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
            // A zero scale is ignored; larger ones are capped at 16 times (1920 120ths).
            if (scale > 0)
                self(data)->fractional_120ths_ = static_cast<int>(std::min(scale, 120u * 16));
        },
};

void OutputSurface::create_surface() {
    surface_ = wl_compositor_create_surface(connection_.compositor());
    wl_surface_add_listener(surface_, &kSurfaceListener, this);
    // A fractional scale is asked for only together with a viewport, because apply_scale shows
    // such a buffer through the viewport's destination size.
    if (connection_.fractional_scale() && connection_.viewporter()) {
        fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(
            connection_.fractional_scale(), surface_);
        wp_fractional_scale_v1_add_listener(fractional_, &kFractionalListener, this);
        viewport_ = wp_viewporter_get_viewport(connection_.viewporter(), surface_);
    }
}

OutputSurface::OutputSurface(Connection& connection, wl_output* output, Layer layer)
    : connection_(connection), output_(output) {
    create_surface();
    const bool overlay = layer == Layer::Overlay;
    // Anchored on all four sides with size 0x0, the surface is sized by the compositor to the
    // whole output, which it sends in configure.
    layer_surface_ = zwlr_layer_shell_v1_get_layer_surface(
        connection_.layer_shell(), surface_, output,
        overlay ? ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY : ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND,
        kLayerNamespace);
    zwlr_layer_surface_v1_add_listener(layer_surface_, &kLayerListener, this);
    zwlr_layer_surface_v1_set_anchor(
        layer_surface_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                            ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(layer_surface_, 0, 0);
    // The whole output, panels and all.
    zwlr_layer_surface_v1_set_exclusive_zone(layer_surface_, -1);
    // Only the overlay layer takes the keyboard exclusively; a background surface takes no keys at
    // all.
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        layer_surface_, overlay ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                                : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // A first commit without a buffer asks the compositor for the first configure.
    wl_surface_commit(surface_);
}

OutputSurface::OutputSurface(Connection& connection) : connection_(connection) {
    create_surface();
    xdg_surface_ = xdg_wm_base_get_xdg_surface(connection_.wm_base(), surface_);
    xdg_surface_add_listener(xdg_surface_, &kXdgSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, "Corvane Vuzi");
    xdg_toplevel_set_app_id(toplevel_, "corvane-wayland");
    // A null output leaves the choice of output to the compositor.
    xdg_toplevel_set_fullscreen(toplevel_, nullptr);
    wl_surface_commit(surface_);
}

OutputSurface::~OutputSurface() {
    // The role objects are destroyed before the wl_surface they belong to, and the buffers are
    // released last.
    if (frame_) wl_callback_destroy(frame_);
    if (viewport_) wp_viewport_destroy(viewport_);
    if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
    if (layer_surface_) zwlr_layer_surface_v1_destroy(layer_surface_);
    if (toplevel_) xdg_toplevel_destroy(toplevel_);
    if (xdg_surface_) xdg_surface_destroy(xdg_surface_);
    wl_surface_destroy(surface_);
    for (auto& buffer : buffers_) buffer.reset();
}

void OutputSurface::configure(int logical_width, int logical_height) {
    logical_width_ = logical_width;
    logical_height_ = logical_height;
}

// Uses the given output for a layer surface and the last entered one for a window, and falls back
// to 1 when neither is known.
int OutputSurface::integer_scale() const {
    const Output* shown_on = connection_.output(output_ ? output_ : entered_);
    return shown_on ? shown_on->scale : 1;
}

double OutputSurface::scale() const {
    // For example, 180 120ths gives 1.5.
    if (fractional_120ths_) return *fractional_120ths_ / kFractionalDenominator;
    return integer_scale();
}

int OutputSurface::width() const {
    // With a fractional scale the size is rounded and at least 1, e.g. 1280 logical pixels at 1.5
    // give 1920; otherwise the integer product is capped at Image::kMaxSide.
    if (fractional_120ths_)
        return std::max(1, static_cast<int>(std::lround(logical_width_ * scale())));
    return std::min(logical_width_ * integer_scale(), Image::kMaxSide);
}

int OutputSurface::height() const {
    if (fractional_120ths_)
        return std::max(1, static_cast<int>(std::lround(logical_height_ * scale())));
    return std::min(logical_height_ * integer_scale(), Image::kMaxSide);
}

// Buffers of another size are dropped first; empty slots are then filled and the first buffer not
// held is returned, or nullptr when every buffer is held.
ShmBuffer* OutputSurface::free_buffer(int width, int height) {
    for (auto& buffer : buffers_)
        if (buffer && (buffer->width() != width || buffer->height() != height)) buffer.reset();
    for (auto& buffer : buffers_) {
        if (!buffer) buffer = std::make_unique<ShmBuffer>(connection_.shm(), width, height);
        if (!buffer->held()) return buffer.get();
    }
    return nullptr;
}

// Ready when configured, not closed, no frame callback outstanding, and some slot is empty, not
// held, or of a size free_buffer would replace.
bool OutputSurface::ready_to_present() const {
    if (!configured() || closed_ || frame_pending_) return false;
    for (const auto& buffer : buffers_)
        if (!buffer || !buffer->held() || buffer->width() != width() ||
            buffer->height() != height())
            return true;
    return false;
}

void OutputSurface::apply_scale() {
    if (fractional_120ths_) {
        wl_surface_set_buffer_scale(surface_, 1);
        wp_viewport_set_destination(viewport_, logical_width_, logical_height_);
    } else {
        wl_surface_set_buffer_scale(surface_, integer_scale());
        if (viewport_) wp_viewport_set_destination(viewport_, -1, -1);
    }
}

void OutputSurface::present(const Image& picture, std::span<const PixelRect> areas) {
    const int w = width(), h = height();
    const int scale_120ths = static_cast<int>(std::lround(scale() * kFractionalDenominator));
    // A new size or scale: the compositor's copy is all out of date.
    bool whole = presents_ == 0 || scale_120ths != shown_scale_120ths_;
    // A buffer of another size means the surface's size changed since it was last used.
    for (const auto& b : buffers_)
        if (b && (b->width() != w || b->height() != h)) whole = true;
    ShmBuffer* buffer = free_buffer(w, h);
    // Every buffer is held, so nothing is presented this time.
    if (!buffer) return;
    shown_scale_120ths_ = scale_120ths;
    buffer->bring_up_to_date(picture, areas);
    // The other buffers record these areas as stale, to be brought up to date when they are next
    // chosen.
    for (auto& other : buffers_)
        if (other && other.get() != buffer) other->add_stale(areas);
    std::vector<PixelRect> damaged(areas.begin(), areas.end());
    if (overlay_text_) {
        FpsOverlay::draw(*overlay_text_, buffer->pixels(), w, h);
        // Drawn over this buffer's copy: the picture goes back there at its next present.
        const PixelRect box = FpsOverlay::box(h);
        buffer->add_stale({&box, 1});
        damaged.push_back(box);
    }
    apply_scale();
    wl_surface_attach(surface_, buffer->buffer(), 0, 0);
    // The whole buffer is damaged on the first present or after a change of size or scale;
    // otherwise the areas and the overlay box are merged into at most four rectangles.
    if (whole) {
        wl_surface_damage_buffer(surface_, 0, 0, w, h);
    } else {
        for (const PixelRect& area : fewer_rectangles(damaged, kMostDamaged))
            wl_surface_damage_buffer(surface_, area.left, area.top, area.right - area.left,
                                     area.bottom - area.top);
    }
    // Requested before the commit, so the callback belongs to this commit's content.
    request_frame();
    wl_surface_commit(surface_);
    // Marked after the commit; free_buffer passes it over while held() is true.
    buffer->attached();
    ++presents_;
}

void OutputSurface::request_frame() {
    // An outstanding callback is destroyed, so only the newest one can clear frame_pending_.
    if (frame_) wl_callback_destroy(frame_);
    frame_ = wl_surface_frame(surface_);
    wl_callback_add_listener(frame_, &kFrameListener, this);
    frame_pending_ = true;
    frame_requested_ = Clock::now();
}

// For example, 60000 millihertz gives 10^12 / 60000 = 16666666 ns; an unknown output or rate gives
// the 60 Hz default.
std::chrono::nanoseconds OutputSurface::refresh_period() const {
    const Output* shown_on = connection_.output(output_ ? output_ : entered_);
    if (!shown_on || shown_on->refresh_millihertz <= 0) return kDefaultRefresh;
    return std::chrono::nanoseconds(1000000000000LL / shown_on->refresh_millihertz);
}

// With a callback requested 600 ms ago and not yet done, this is false; without an outstanding
// callback it is always true.
bool OutputSurface::anyone_can_see(Clock::time_point now) const {
    return !frame_pending_ || now - frame_requested_ < kUnseenAfter;
}

}  // namespace corvane::wayland
