#pragma once

// Keys as the screensaver's key handler takes them, from the compositor's keymap.

#include <xkbcommon/xkbcommon.h>

namespace corvane::wayland {

// The code of a key whose unshifted symbol (first level of the first layout) is `keysym`:
// Space is 32 and F1 is 112, which open nothing in a program without dialogs; every other
// key gives kOtherKey and ends the screensaver.
int program_key_code(xkb_keysym_t keysym);
inline constexpr int kOtherKey = 0xFF;

}  // namespace corvane::wayland
