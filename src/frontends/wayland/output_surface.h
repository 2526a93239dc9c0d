#pragma once

// One surface that shows the screensaver: a layer-shell surface covering one output (the
// overlay layer, or the background layer for a wallpaper), or, on a compositor without the
// layer shell, an xdg-shell window set full screen. It follows its output's scale at device
// pixels (an integer buffer scale, or a fractional scale through the viewporter where the
// compositor offers both), and shows a picture by double-buffered shared memory, damaging
// only the changed areas and presenting at most once per frame callback.

#include <wayland-client.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "common/image.h"
#include "frontends/wayland/connection.h"
#include "frontends/wayland/shm_buffer.h"

namespace corvane::wayland {

class OutputSurface {
public:
    using Clock = std::chrono::steady_clock;
    enum class Layer { Overlay, Background };

    // A layer surface on `output`.
    OutputSurface(Connection& connection, wl_output* output, Layer layer);
    // A full-screen window, where there is no layer shell.
    explicit OutputSurface(Connection& connection);
    ~OutputSurface();
    OutputSurface(const OutputSurface&) = delete;
    OutputSurface& operator=(const OutputSurface&) = delete;

    wl_surface* surface() const { return surface_; }
    // The output it covers (a layer surface), nullptr for the window.
    wl_output* output() const { return output_; }

    // The compositor has given it a size.
    bool configured() const { return logical_width_ > 0 && logical_height_ > 0; }
    // The picture's size in device pixels: the surface's size at the output's scale.
    int width() const;
    int height() const;
    // The compositor closed it (the layer surface's "closed", the window's "close").
    bool closed() const { return closed_; }
    // Device pixels per logical pixel, as pointer positions are scaled.
    double scale() const;

    // A present would go out now: the frame callback of the last one came, and a buffer
    // is free.
    bool ready_to_present() const;
    // Shows the picture (of width() x height()); `areas` is what changed since the last
    // present. Throws PictureTooLarge when the shared memory for a new size cannot be had.
    void present(const Image& picture, std::span<const PixelRect> areas);
    // With --fps: the text drawn over the picture at each present from now on, in a box at
    // the lower left that the next present puts the picture back under.
    void show_overlay(std::string text) { overlay_text_ = std::move(text); }
    // The frame callback of the last present came: the compositor has shown it.
    bool shown() const { return presents_ > 0 && !frame_pending_; }
    // The display's refresh period.
    std::chrono::nanoseconds refresh_period() const;
    // False while the compositor has sent no frame callback for a while after a present:
    // the surface is hidden or its output is off.
    bool anyone_can_see(Clock::time_point now) const;

private:
    void create_surface();
    void configure(int logical_width, int logical_height);
    void apply_scale();
    int integer_scale() const;
    ShmBuffer* free_buffer(int width, int height);
    void request_frame();

    static const wl_surface_listener kSurfaceListener;
    static const zwlr_layer_surface_v1_listener kLayerListener;
    static const xdg_surface_listener kXdgSurfaceListener;
    static const xdg_toplevel_listener kToplevelListener;
    static const wl_callback_listener kFrameListener;
    static const wp_fractional_scale_v1_listener kFractionalListener;

    Connection& connection_;
    wl_output* output_ = nullptr;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_surface_ = nullptr;
    xdg_surface* xdg_surface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wp_fractional_scale_v1* fractional_ = nullptr;
    wl_callback* frame_ = nullptr;

    int logical_width_ = 0, logical_height_ = 0;
    int window_width_ = 0, window_height_ = 0;  // the window's size as configured
    std::optional<int> fractional_120ths_;      // the compositor's preferred fractional scale
    wl_output* entered_ = nullptr;              // the output the window was last shown on
    int shown_scale_120ths_ = 0;                // the scale of the last present
    bool closed_ = false;
    std::optional<std::string> overlay_text_;

    std::array<std::unique_ptr<ShmBuffer>, 2> buffers_;
    bool frame_pending_ = false;
    Clock::time_point frame_requested_{};
    long presents_ = 0;
};

}  // namespace corvane::wayland
