#pragma once

// The connection to the compositor: the globals corvane-wayland uses, the outputs as they
// come and go, and the seat's keyboard and pointer, whose input goes to an InputSink.

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fractional-scale-v1-client.h"
#include "frontends/wayland/layer_shell_protocol.h"
#include "port/events.h"
#include "viewporter-client.h"
#include "xdg-shell-client.h"

namespace corvane::wayland {

// An output as the compositor describes it. Sizes are device pixels.
struct Output {
    wl_output* output = nullptr;
    std::uint32_t global = 0;  // its name in the registry
    std::string name;          // such as HEADLESS-1, where the compositor tells
    int scale = 1;
    int width = 0, height = 0;   // the current mode
    int refresh_millihertz = 0;  // 0: not told
    bool described = false;      // the first "done" came
};

// Where input goes, named by the surface it came to. Coordinates are the surface's own,
// in its logical pixels.
class InputSink {
public:
    virtual void key_down(wl_surface* surface, Key key) = 0;
    virtual void button_down(wl_surface* surface) = 0;
    virtual void pointer_at(wl_surface* surface, double x, double y) = 0;

protected:
    ~InputSink() = default;
};

class Connection {
public:
    // Takes over the display. Binds the globals and learns the outputs (two round trips).
    explicit Connection(wl_display* display);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    wl_display* display() const { return display_; }
    wl_compositor* compositor() const { return compositor_; }
    wl_shm* shm() const { return shm_; }
    zwlr_layer_shell_v1* layer_shell() const { return layer_shell_; }
    xdg_wm_base* wm_base() const { return wm_base_; }
    wp_viewporter* viewporter() const { return viewporter_; }
    wp_fractional_scale_manager_v1* fractional_scale() const { return fractional_scale_; }

    // Leaves the layer shell unused, as on a compositor without it.
    void do_without_layer_shell();

    // The outputs there are now, in the order they came.
    const std::vector<std::unique_ptr<Output>>& outputs() const { return outputs_; }
    Output* output(wl_output* output) const;
    // True once since outputs came or went, or changed.
    bool take_outputs_changed();

    void listen(InputSink& sink) { sink_ = &sink; }

    // Sends what was asked, reads and handles whatever came, without waiting.
    void dispatch_pending();
    // Waits until something comes from the compositor, `stop_fd` is readable, or
    // `timeout_ns` (negative: no limit) has passed; then dispatch_pending().
    void wait(std::int64_t timeout_ns, int stop_fd);
    // Counts the events handled so far.
    std::uint64_t events_handled() const { return events_handled_; }
    // The connection has failed: the compositor went, or said the program erred.
    bool lost() const { return lost_; }

private:
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void global_remove(void* data, wl_registry* registry, std::uint32_t name);
    void add_output(std::uint32_t global, std::uint32_t version);
    void set_seat_capabilities(std::uint32_t capabilities);
    void set_keymap(std::uint32_t format, int fd, std::uint32_t size);
    void key(std::uint32_t key, std::uint32_t state);
    bool read_and_dispatch(std::int64_t timeout_ns, int stop_fd);
    bool dispatch();

    static const wl_registry_listener kRegistryListener;
    static const wl_output_listener kOutputListener;
    static const wl_seat_listener kSeatListener;
    static const wl_keyboard_listener kKeyboardListener;
    static const wl_pointer_listener kPointerListener;
    static const xdg_wm_base_listener kWmBaseListener;

    wl_display* display_;
    wl_registry* registry_ = nullptr;
    wl_compositor* compositor_ = nullptr;
    wl_shm* shm_ = nullptr;
    zwlr_layer_shell_v1* layer_shell_ = nullptr;
    xdg_wm_base* wm_base_ = nullptr;
    wp_viewporter* viewporter_ = nullptr;
    wp_fractional_scale_manager_v1* fractional_scale_ = nullptr;
    wl_seat* seat_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    wl_pointer* pointer_ = nullptr;
    std::vector<std::unique_ptr<Output>> outputs_;
    bool outputs_changed_ = false;
    bool lost_ = false;
    std::uint64_t events_handled_ = 0;

    xkb_context* xkb_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    wl_surface* keyboard_focus_ = nullptr;
    wl_surface* pointer_focus_ = nullptr;
    InputSink* sink_ = nullptr;
};

}  // namespace corvane::wayland
