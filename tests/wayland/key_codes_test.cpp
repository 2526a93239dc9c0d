// Keys from the compositor's keymap as the screensaver's key handler takes them.
#include "frontends/wayland/key_codes.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace corvane::wayland {
namespace {

TEST(WaylandKeyCodes, SpaceAndF1AreTheirOwnEveryOtherKeyEnds) {
    struct Case {
        xkb_keysym_t keysym;
        int code;
    };
    const Case cases[] = {
        {XKB_KEY_space, 32},          {XKB_KEY_F1, 112},
        {XKB_KEY_x, kOtherKey},       {XKB_KEY_Escape, kOtherKey},
        {XKB_KEY_F2, kOtherKey},      {XKB_KEY_KP_Space, kOtherKey},
        {XKB_KEY_Shift_L, kOtherKey}, {XKB_KEY_NoSymbol, kOtherKey},
    };
    for (const Case& c : cases) EXPECT_EQ(program_key_code(c.keysym), c.code) << c.keysym;
}

}  // namespace
}  // namespace corvane::wayland
