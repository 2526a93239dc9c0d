#pragma once

// X11 KeySyms as the Windows key codes that the screensaver's key handler expects.

namespace corvane::x11 {

// What a key without a Windows counterpart reports: a code no key has, so it ends the
// screensaver like any other key.
inline constexpr int kUnmappedKey = 0xFF;

// The key code of a KeySym (the unshifted symbol of the key: XK_p, not XK_P). Letters
// give their capital, digits their character; Space is 32 and F1 is 112, as on Windows.
int windows_key_code(unsigned long keysym);

}  // namespace corvane::x11
