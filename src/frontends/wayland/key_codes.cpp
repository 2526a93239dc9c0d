#include "frontends/wayland/key_codes.h"

#include <xkbcommon/xkbcommon-keysyms.h>

namespace corvane::wayland {

int program_key_code(xkb_keysym_t keysym) {
    constexpr int kSpace = 32;
    constexpr int kF1 = 112;
    switch (keysym) {
        case XKB_KEY_space:
            return kSpace;
        case XKB_KEY_F1:
            return kF1;
        default:
            return kOtherKey;
    }
}

}  // namespace corvane::wayland
