// Keys from the compositor's keymap as the program tells them apart.
#include "frontends/wayland/key_codes.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace corvane::wayland {
namespace {

// Only the plain space keysym and F1 get keys of their own; the keypad space, F2, a modifier and
// NoSymbol all come out as Key::Other.
TEST(WaylandKeyCodes, SpaceAndF1AreTheirOwnEveryOtherKeyIsOther) {
    struct Case {
        xkb_keysym_t keysym;
        Key key;
    };
    const Case cases[] = {
        {XKB_KEY_space, Key::Space},   {XKB_KEY_F1, Key::F1},
        {XKB_KEY_x, Key::Other},       {XKB_KEY_Escape, Key::Other},
        {XKB_KEY_F2, Key::Other},      {XKB_KEY_KP_Space, Key::Other},
        {XKB_KEY_Shift_L, Key::Other}, {XKB_KEY_NoSymbol, Key::Other},
    };
    // The keysym's number labels a failure.
    for (const Case& c : cases) EXPECT_EQ(program_key(c.keysym), c.key) << c.keysym;
}

}  // namespace
}  // namespace corvane::wayland
