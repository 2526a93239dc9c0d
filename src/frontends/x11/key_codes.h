#pragma once

// X11 KeySyms as the keys the program tells apart.

#include "port/events.h"

namespace corvane::x11 {

// The key of a KeySym, the unshifted symbol of the key as the server reports it: the space
// bar and F1 are themselves, every other key is Key::Other.
Key program_key(unsigned long keysym);

}  // namespace corvane::x11
