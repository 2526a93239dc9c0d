/*
 * Maps a KeySym to a Key: space and F1 keep their own, every other is Other.
 */
#include "frontends/x11/key_codes.h"

#include <X11/keysym.h>

namespace corvane::x11 {

Key program_key(unsigned long keysym) {
    if (keysym == XK_space) return Key::Space;
    if (keysym == XK_F1) return Key::F1;
    return Key::Other;
}

}  // namespace corvane::x11
