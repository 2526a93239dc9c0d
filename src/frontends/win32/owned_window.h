#pragma once

#include <windows.h>

#include "frontends/win32/kept_fault.h"

namespace corvane::win32 {

// WM_POPUPSYSTEMMENU, which no header names.
inline constexpr UINT kPopUpSystemMenu = 0x313;

// The window procedure of a class whose windows each belong to an object of type Owner,
// passed as the creation's parameter. Owner::handle(window, message, wparam, lparam) takes
// every message, the creation's WM_NCCREATE first. Only that WM_NCCREATE, before the window
// knows its object, says which object that is; one that comes later is only numbers, not
// passed on to be read either. Nothing thrown leaves it (guarded).
template <typename Owner>
LRESULT CALLBACK owned_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return guarded(
        [&] {
            auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            if (message == WM_NCCREATE) {
                if (self || !lparam) return LRESULT{FALSE};
                self =
                    static_cast<Owner*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
                SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            }
            return self ? self->handle(window, message, wparam, lparam)
                        : DefWindowProcA(window, message, wparam, lparam);
        },
        LRESULT{0});
}

}  // namespace corvane::win32
