// KeySyms become the keys the program tells apart.
#include "frontends/x11/key_codes.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace corvane::x11 {
namespace {

TEST(KeyCodes, SpaceAndF1AreThemselves) {
    EXPECT_EQ(program_key(XK_space), Key::Space);
    EXPECT_EQ(program_key(XK_F1), Key::F1);
}

// Keys that a table of Windows key codes would confuse with Space or F1 (the shifted
// symbols, F1's neighbours, the keypad's space, symbols whose low byte is 0x20 or 0x70)
// end the screensaver like any other key.
TEST(KeyCodes, NoOtherKeyPassesForSpaceOrF1) {
    for (unsigned long keysym = 0; keysym < 0x10000; ++keysym) {
        if (keysym == XK_space || keysym == XK_F1) continue;
        EXPECT_EQ(program_key(keysym), Key::Other) << "keysym 0x" << std::hex << keysym;
    }
    for (unsigned long keysym : {XK_KP_Space, XK_F2, XK_p, XK_P, XK_EuroSign, XK_VoidSymbol})
        EXPECT_EQ(program_key(keysym), Key::Other) << "keysym 0x" << std::hex << keysym;
}

}  // namespace
}  // namespace corvane::x11
