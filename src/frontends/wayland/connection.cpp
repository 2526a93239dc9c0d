/*
 * Wraps a Wayland display connection. The constructor binds the wanted globals through the
 * registry listener and makes two round trips, so that outputs and the seat have reported. Static
 * listener tables send protocol callbacks back to the Connection, or to an Output, through their
 * user data, and key, pointer and wheel input becomes calls on sink_. Outputs are tracked as they
 * come and go, and a change is reported only once every output has sent done. wait() uses
 * libwayland's prepare-read pattern with ppoll; after the first failure lost_ stays set and later
 * waits do nothing.
 */
#include "frontends/wayland/connection.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include "frontends/wayland/key_codes.h"

namespace corvane::wayland {

namespace {

// The versions used: damage_buffer needs wl_compositor 4; wl_output 4 tells the output's
// name; a keyboard interactivity of "exclusive" needs layer shell 4.
constexpr std::uint32_t kCompositorVersion = 4;
constexpr std::uint32_t kOutputVersion = 4;
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kLayerShellVersion = 4;
constexpr std::uint32_t kWmBaseVersion = 2;
// A keymap larger than this is not one (the usual ones are about 60 KiB).
constexpr std::uint32_t kLargestKeymap = 4u << 20;
// Linux's key codes are the keymap's less 8.
constexpr std::uint32_t kKeymapOffset = 8;

// Binds at the lower of the offered and wanted versions, so an older compositor gets its own
// version. Where a minimum is needed, global() checks it before binding.
template <class Proxy>
Proxy* bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
            std::uint32_t offered, std::uint32_t wanted) {
    return static_cast<Proxy*>(
        wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

// The user data is the Connection for the registry, wm_base, seat, keyboard and pointer listeners;
// the output listener gets its Output instead.
Connection* self(void* data) {
    return static_cast<Connection*>(data);
}

void ignore_output_geometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t,
                            std::int32_t, std::int32_t, const char*, const char*, std::int32_t) {}
void ignore_description(void*, wl_output*, const char*) {}

}  // namespace

const wl_registry_listener Connection::kRegistryListener = {.global = global,
                                                            .global_remove = global_remove};

// Only the current mode is kept. A scale of 0 or below becomes 1, and done marks the output as
// described for take_outputs_changed().
const wl_output_listener Connection::kOutputListener = {
    .geometry = ignore_output_geometry,
    .mode =
        [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
           std::int32_t refresh) {
            auto* output = static_cast<Output*>(data);
            if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
            output->width = width;
            output->height = height;
            output->refresh_millihertz = refresh;
        },
    .done = [](void* data, wl_output*) { static_cast<Output*>(data)->described = true; },
    .scale = [](void* data, wl_output*,
                std::int32_t factor) { static_cast<Output*>(data)->scale = std::max(factor, 1); },
    .name = [](void* data, wl_output*,
               const char* name) { static_cast<Output*>(data)->name = name; },
    .description = ignore_description,
};

// Ping is answered at once with pong, as xdg-shell asks, so the compositor does not treat the
// client as unresponsive.
const xdg_wm_base_listener Connection::kWmBaseListener = {
    .ping = [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

const wl_seat_listener Connection::kSeatListener = {
    .capabilities =
        [](void* data, wl_seat*, std::uint32_t capabilities) {
            self(data)->set_seat_capabilities(capabilities);
        },
    .name = [](void*, wl_seat*, const char*) {},
};

// enter and leave track which surface has keyboard focus. Modifiers and repeat settings are
// ignored, so a held key sends a single key_down.
const wl_keyboard_listener Connection::kKeyboardListener = {
    .keymap = [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                 std::uint32_t size) { self(data)->set_keymap(format, fd, size); },
    .enter = [](void* data, wl_keyboard*, std::uint32_t, wl_surface* surface,
                wl_array*) { self(data)->keyboard_focus_ = surface; },
    .leave = [](void* data, wl_keyboard*, std::uint32_t,
                wl_surface*) { self(data)->keyboard_focus_ = nullptr; },
    .key = [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
              std::uint32_t state) { self(data)->key(key, state); },
    .modifiers = [](void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                    std::uint32_t) {},
    .repeat_info = [](void*, wl_keyboard*, std::int32_t, std::int32_t) {},
};

// A button or a turn of the wheel ends the screensaver, as a button does on X11.
const wl_pointer_listener Connection::kPointerListener = {
    .enter =
        [](void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t x,
           wl_fixed_t y) {
            Connection* connection = self(data);
            connection->pointer_focus_ = surface;
            if (connection->sink_)
                connection->sink_->pointer_at(surface, wl_fixed_to_double(x),
                                              wl_fixed_to_double(y));
        },
    .leave = [](void* data, wl_pointer*, std::uint32_t,
                wl_surface*) { self(data)->pointer_focus_ = nullptr; },
    .motion =
        [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
            // Motion carries no surface, so it is dropped unless the pointer is over one of ours.
            Connection* connection = self(data);
            if (connection->sink_ && connection->pointer_focus_)
                connection->sink_->pointer_at(connection->pointer_focus_, wl_fixed_to_double(x),
                                              wl_fixed_to_double(y));
        },
    .button =
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t,
           std::uint32_t state) {
            // Only presses count; releases are ignored.
            Connection* connection = self(data);
            if (state == WL_POINTER_BUTTON_STATE_PRESSED && connection->sink_ &&
                connection->pointer_focus_)
                connection->sink_->button_down(connection->pointer_focus_);
        },
    .axis =
        [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {
            // Any axis event, in any direction and of any size, counts as a button press.
            Connection* connection = self(data);
            if (connection->sink_ && connection->pointer_focus_)
                connection->sink_->button_down(connection->pointer_focus_);
        },
    .frame = [](void*, wl_pointer*) {},
    .axis_source = [](void*, wl_pointer*, std::uint32_t) {},
    .axis_stop = [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    .axis_discrete = [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    .axis_value120 = nullptr,
};

Connection::Connection(wl_display* display)
    : display_(display), xkb_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The globals, then what the outputs and the seat tell of themselves.
    wl_display_roundtrip(display_);
    // The second round trip collects the mode, name, done and capability events that the first
    // one's binds asked for.
    wl_display_roundtrip(display_);
    // Outputs found at start-up do not count as a change.
    outputs_changed_ = false;
}

// Input objects go before the seat, bound globals before the registry, and the display is
// disconnected last.
Connection::~Connection() {
    if (keyboard_) wl_keyboard_destroy(keyboard_);
    if (pointer_) wl_pointer_destroy(pointer_);
    if (seat_) wl_seat_destroy(seat_);
    for (const auto& output : outputs_) wl_output_destroy(output->output);
    if (fractional_scale_) wp_fractional_scale_manager_v1_destroy(fractional_scale_);
    if (viewporter_) wp_viewporter_destroy(viewporter_);
    if (wm_base_) xdg_wm_base_destroy(wm_base_);
    if (layer_shell_) zwlr_layer_shell_v1_destroy(layer_shell_);
    if (shm_) wl_shm_destroy(shm_);
    if (compositor_) wl_compositor_destroy(compositor_);
    wl_registry_destroy(registry_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (xkb_) xkb_context_unref(xkb_);
    wl_display_disconnect(display_);
}

// The first global of each kind is kept and later ones are ignored, except outputs, which are all
// tracked.
void Connection::global(void* data, wl_registry* registry, std::uint32_t name,
                        const char* interface, std::uint32_t version) {
    Connection* c = self(data);
    const std::string_view which = interface;
    if (which == wl_compositor_interface.name && !c->compositor_) {
        // A compositor or layer shell below the needed version is not bound at all, so its pointer
        // stays null.
        if (version >= kCompositorVersion)
            c->compositor_ = bind<wl_compositor>(registry, name, wl_compositor_interface, version,
                                                 kCompositorVersion);
    } else if (which == wl_shm_interface.name && !c->shm_) {
        c->shm_ = bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (which == zwlr_layer_shell_v1_interface.name && !c->layer_shell_) {
        if (version >= kLayerShellVersion)
            c->layer_shell_ = bind<zwlr_layer_shell_v1>(
                registry, name, zwlr_layer_shell_v1_interface, version, kLayerShellVersion);
    } else if (which == xdg_wm_base_interface.name && !c->wm_base_) {
        c->wm_base_ =
            bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, kWmBaseVersion);
        // The listener is added right after binding so that no ping goes unanswered.
        xdg_wm_base_add_listener(c->wm_base_, &kWmBaseListener, c);
    } else if (which == wp_viewporter_interface.name && !c->viewporter_) {
        c->viewporter_ = bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (which == wp_fractional_scale_manager_v1_interface.name && !c->fractional_scale_) {
        c->fractional_scale_ = bind<wp_fractional_scale_manager_v1>(
            registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (which == wl_seat_interface.name && !c->seat_) {
        c->seat_ = bind<wl_seat>(registry, name, wl_seat_interface, version, kSeatVersion);
        wl_seat_add_listener(c->seat_, &kSeatListener, c);
    } else if (which == wl_output_interface.name) {
        c->add_output(name, version);
    }
}

void Connection::add_output(std::uint32_t global, std::uint32_t version) {
    // Each Output lives on the heap because its address is the listener's user data and must not
    // move when outputs_ grows.
    auto output = std::make_unique<Output>();
    output->global = global;
    output->output =
        bind<wl_output>(registry_, global, wl_output_interface, version, kOutputVersion);
    wl_output_add_listener(output->output, &kOutputListener, output.get());
    outputs_.push_back(std::move(output));
    outputs_changed_ = true;
}

// Only outputs are followed; the removal of any other global is ignored.
void Connection::global_remove(void* data, wl_registry*, std::uint32_t name) {
    Connection* c = self(data);
    const auto gone = std::find_if(c->outputs_.begin(), c->outputs_.end(),
                                   [name](const auto& output) { return output->global == name; });
    if (gone == c->outputs_.end()) return;
    wl_output_destroy((*gone)->output);
    c->outputs_.erase(gone);
    c->outputs_changed_ = true;
}

void Connection::do_without_layer_shell() {
    if (layer_shell_) zwlr_layer_shell_v1_destroy(layer_shell_);
    layer_shell_ = nullptr;
}

Output* Connection::output(wl_output* output) const {
    for (const auto& known : outputs_)
        if (known->output == output) return known.get();
    return nullptr;
}

// Returns false without clearing the flag while any output has not yet sent done. A new output
// therefore reports nothing until its done arrives, then true once, then false.
bool Connection::take_outputs_changed() {
    // An output counts once it has described itself.
    for (const auto& output : outputs_)
        if (!output->described) return false;
    return std::exchange(outputs_changed_, false);
}

// Devices are created or destroyed as each capability appears or goes. Their focus is cleared
// along with them, so a stale surface is never used.
void Connection::set_seat_capabilities(std::uint32_t capabilities) {
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (keyboard && !keyboard_) {
        keyboard_ = wl_seat_get_keyboard(seat_);
        wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
    } else if (!keyboard && keyboard_) {
        wl_keyboard_destroy(keyboard_);
        keyboard_ = nullptr;
        keyboard_focus_ = nullptr;
    }
    if (pointer && !pointer_) {
        pointer_ = wl_seat_get_pointer(seat_);
        wl_pointer_add_listener(pointer_, &kPointerListener, this);
    } else if (!pointer && pointer_) {
        wl_pointer_destroy(pointer_);
        pointer_ = nullptr;
        pointer_focus_ = nullptr;
    }
}

// The compositor's keymap, by which key codes become symbols. A keymap that cannot be read
// leaves none: every key then ends the screensaver.
void Connection::set_keymap(std::uint32_t format, int fd, std::uint32_t size) {
    // The old keymap is dropped first, so a failed read leaves none rather than the previous one.
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = nullptr;
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0 && size <= kLargestKeymap && xkb_) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            const auto* bytes = static_cast<const char*>(text);
            keymap_ =
                xkb_keymap_new_from_buffer(xkb_, bytes, strnlen(bytes, size),
                                           XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
            munmap(text, size);
        }
    }
    // The descriptor is closed in every case, including when the keymap is rejected.
    close(fd);
}

void Connection::key(std::uint32_t key, std::uint32_t state) {
    // Releases are ignored, and keys arriving without a sink or without focus are dropped.
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !sink_ || !keyboard_focus_) return;
    Key pressed = Key::Other;
    if (keymap_) {
        const xkb_keysym_t* symbols = nullptr;
        // Uses the first symbol of layout 0, level 0, so modifiers do not matter. The Linux code
        // for Esc, 1, is looked up as keymap code 9.
        if (xkb_keymap_key_get_syms_by_level(keymap_, key + kKeymapOffset, 0, 0, &symbols) > 0)
            pressed = program_key(symbols[0]);
    }
    sink_->key_down(keyboard_focus_, pressed);
}

void Connection::dispatch_pending() {
    // A timeout of 0 with no stop descriptor polls without blocking and dispatches whatever is
    // queued.
    wait(0, -1);
}

void Connection::wait(std::int64_t timeout_ns, int stop_fd) {
    if (lost_) return;
    // Once the connection is lost it stays lost.
    lost_ = !read_and_dispatch(timeout_ns, stop_fd);
}

bool Connection::read_and_dispatch(std::int64_t timeout_ns, int stop_fd) {
    // prepare_read fails while events are already queued, so these are dispatched first.
    while (wl_display_prepare_read(display_) != 0)
        if (!dispatch()) return false;
    // A full send buffer is sent on at the next turn.
    if (wl_display_flush(display_) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display_);
        return false;
    }
    // A negative stop_fd is not polled because the count is then 1.
    pollfd watched[2] = {{wl_display_get_fd(display_), POLLIN, 0}, {stop_fd, POLLIN, 0}};
    timespec limit{};
    // A negative timeout blocks without limit and 0 returns at once. 1.5e9 ns becomes 1 s and
    // 500000000 ns.
    if (timeout_ns > 0)
        limit = {static_cast<time_t>(timeout_ns / 1000000000),
                 static_cast<long>(timeout_ns % 1000000000)};
    const int ready =
        ppoll(watched, stop_fd >= 0 ? 2 : 1, timeout_ns < 0 ? nullptr : &limit, nullptr);
    if (ready > 0 && (watched[0].revents & POLLIN)) {
        if (wl_display_read_events(display_) < 0) return false;
    } else {
        // Every prepared read must be cancelled when it is not read. A ready stop descriptor is
        // left unread for the caller.
        wl_display_cancel_read(display_);
        if (ready > 0 && (watched[0].revents & (POLLERR | POLLHUP))) return false;
    }
    return dispatch();
}

// Adds the number of events dispatched to events_handled_; a negative result marks failure.
bool Connection::dispatch() {
    const int handled = wl_display_dispatch_pending(display_);
    if (handled < 0) return false;
    events_handled_ += static_cast<std::uint64_t>(handled);
    return true;
}

}  // namespace corvane::wayland
