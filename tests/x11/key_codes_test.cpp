// KeySyms become the key codes that the screensaver's key handler knows from Windows.
#include "frontends/x11/key_codes.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

namespace corvane::x11 {
namespace {

TEST(KeyCodes, EachKeyGetsItsWindowsCode) {
    const struct {
        unsigned long keysym;
        int key_code;
    } cases[] = {
        {XK_space, 32},     {XK_F1, 112},    {XK_F12, 123},     {XK_F24, 135},   {XK_p, 'P'},
        {XK_P, 'P'},        {XK_a, 'A'},     {XK_z, 'Z'},       {XK_q, 'Q'},     {XK_x, 'X'},
        {XK_0, '0'},        {XK_9, '9'},     {XK_Escape, 27},   {XK_Return, 13}, {XK_Shift_L, 16},
        {XK_Control_R, 17}, {XK_Left, 37},   {XK_Down, 40},     {XK_KP_0, 96},   {XK_KP_9, 105},
        {XK_Delete, 46},    {XK_comma, 188}, {XK_BackSpace, 8}, {XK_Tab, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windows_key_code(c.keysym), c.key_code) << "keysym 0x" << std::hex << c.keysym;
}

// Keys whose low byte happens to be Space's or F1's code must not pass for them.
TEST(KeyCodes, NoOtherKeyPassesForSpaceOrF1) {
    for (unsigned long keysym = 0; keysym < 0x10000; ++keysym) {
        if (keysym == XK_space || keysym == XK_F1) continue;
        const int code = windows_key_code(keysym);
        EXPECT_NE(code, 32) << "keysym 0x" << std::hex << keysym;
        EXPECT_NE(code, 112) << "keysym 0x" << std::hex << keysym;
    }
    EXPECT_EQ(windows_key_code(XK_EuroSign), kUnmappedKey);
    EXPECT_EQ(windows_key_code(XK_VoidSymbol), kUnmappedKey);
}

}  // namespace
}  // namespace corvane::x11
