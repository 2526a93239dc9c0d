#include "frontends/x11/key_codes.h"

#include <X11/keysym.h>

#include <array>

namespace corvane::x11 {

namespace {

struct KeyRow {
    unsigned long keysym;
    int key_code;
};

// Keys outside the letter, digit, function-key and keypad-digit ranges.
constexpr std::array kKeys = {
    KeyRow{XK_BackSpace, 8},
    KeyRow{XK_Tab, 9},
    KeyRow{XK_ISO_Left_Tab, 9},
    KeyRow{XK_Clear, 12},
    KeyRow{XK_Return, 13},
    KeyRow{XK_KP_Enter, 13},
    KeyRow{XK_Shift_L, 16},
    KeyRow{XK_Shift_R, 16},
    KeyRow{XK_Control_L, 17},
    KeyRow{XK_Control_R, 17},
    KeyRow{XK_Alt_L, 18},
    KeyRow{XK_Alt_R, 18},
    KeyRow{XK_ISO_Level3_Shift, 18},
    KeyRow{XK_Pause, 19},
    KeyRow{XK_Caps_Lock, 20},
    KeyRow{XK_Escape, 27},
    KeyRow{XK_space, 32},
    KeyRow{XK_Prior, 33},
    KeyRow{XK_Next, 34},
    KeyRow{XK_End, 35},
    KeyRow{XK_Home, 36},
    KeyRow{XK_Left, 37},
    KeyRow{XK_Up, 38},
    KeyRow{XK_Right, 39},
    KeyRow{XK_Down, 40},
    KeyRow{XK_Print, 44},
    KeyRow{XK_Insert, 45},
    KeyRow{XK_Delete, 46},
    KeyRow{XK_Super_L, 91},
    KeyRow{XK_Super_R, 92},
    KeyRow{XK_Menu, 93},
    KeyRow{XK_KP_Multiply, 106},
    KeyRow{XK_KP_Add, 107},
    KeyRow{XK_KP_Subtract, 109},
    KeyRow{XK_KP_Decimal, 110},
    KeyRow{XK_KP_Divide, 111},
    KeyRow{XK_Num_Lock, 144},
    KeyRow{XK_Scroll_Lock, 145},
    KeyRow{XK_semicolon, 186},
    KeyRow{XK_equal, 187},
    KeyRow{XK_comma, 188},
    KeyRow{XK_minus, 189},
    KeyRow{XK_period, 190},
    KeyRow{XK_slash, 191},
    KeyRow{XK_grave, 192},
    KeyRow{XK_bracketleft, 219},
    KeyRow{XK_backslash, 220},
    KeyRow{XK_bracketright, 221},
    KeyRow{XK_apostrophe, 222},
};

constexpr int kF1 = 112;
constexpr int kKeypad0 = 96;

}  // namespace

int windows_key_code(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z) return static_cast<int>(keysym - XK_a) + 'A';
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<int>(keysym - XK_A) + 'A';
    if (keysym >= XK_0 && keysym <= XK_9) return static_cast<int>(keysym - XK_0) + '0';
    if (keysym >= XK_F1 && keysym <= XK_F24) return static_cast<int>(keysym - XK_F1) + kF1;
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<int>(keysym - XK_KP_0) + kKeypad0;
    for (const KeyRow& row : kKeys)
        if (row.keysym == keysym) return row.key_code;
    return kUnmappedKey;
}

}  // namespace corvane::x11
