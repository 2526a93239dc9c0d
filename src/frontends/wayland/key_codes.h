#pragma once

// Keys as the program tells them apart, from the compositor's keymap.

#include <xkbcommon/xkbcommon.h>

#include "port/events.h"

namespace corvane::wayland {

// The key whose unshifted symbol (first level of the first layout) is `keysym`.
Key program_key(xkb_keysym_t keysym);

}  // namespace corvane::wayland
