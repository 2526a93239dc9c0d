/*
 * Maps a keysym to the program's Key: Space and F1 get their own, and every other keysym is
 * Key::Other.
 */
#include "frontends/wayland/key_codes.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace corvane::wayland {

Key program_key(xkb_keysym_t keysym) {
    switch (keysym) {
        case XKB_KEY_space:
            return Key::Space;
        case XKB_KEY_F1:
            return Key::F1;
        default:
            return Key::Other;
    }
}

}  // namespace corvane::wayland
