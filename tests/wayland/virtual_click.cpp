// virtual_click: a pointer through the compositor's virtual pointer (wlroots'
// zwlr_virtual_pointer_v1), put at the middle of the layout; then each line "click" on
// standard input presses and releases its left button. The pointer is there until standard
// input ends: the seat has a pointer only while a pointer device is. For the end-to-end
// tests: Debian 12 has no such tool.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void global_remove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener = {.global = global,
                                                    .global_remove = global_remove};

}  // namespace

// Each object goes before the connection, so a leak checker finds nothing left.
struct Connection {
    wl_display* display = wl_display_connect(nullptr);
    wl_registry* registry = nullptr;
    Globals globals;
    zwlr_virtual_pointer_v1* pointer = nullptr;

    ~Connection() {
        if (pointer) zwlr_virtual_pointer_v1_destroy(pointer);
        if (globals.manager) zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
        if (globals.seat) wl_seat_destroy(globals.seat);
        if (registry) wl_registry_destroy(registry);
        if (display) wl_display_disconnect(display);
    }
};

int main() {
    Connection connection;
    wl_display* display = connection.display;
    if (!display) {
        std::fputs("virtual_click: no Wayland compositor\n", stderr);
        return 1;
    }
    connection.registry = wl_display_get_registry(display);
    wl_registry_add_listener(connection.registry, &kRegistryListener, &connection.globals);
    wl_display_roundtrip(display);
    if (!connection.globals.manager) {
        std::fputs("virtual_click: the compositor offers no virtual pointer\n", stderr);
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = connection.pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(connection.globals.manager,
                                                               connection.globals.seat);
    // The middle of an extent of 2 x 2 is the layout's middle, whatever its size.
    zwlr_virtual_pointer_v1_motion_absolute(pointer, 0, 1, 1, 2, 2);
    zwlr_virtual_pointer_v1_frame(pointer);
    if (wl_display_roundtrip(display) < 0) return 1;
    std::uint32_t time = 1;
    for (std::string line; std::getline(std::cin, line);) {
        if (line != "click") continue;
        zwlr_virtual_pointer_v1_button(pointer, time++, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
        zwlr_virtual_pointer_v1_frame(pointer);
        zwlr_virtual_pointer_v1_button(pointer, time++, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) return 1;
    }
    return 0;
}
