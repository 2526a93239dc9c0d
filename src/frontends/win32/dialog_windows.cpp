/*
 * Keeps one DialogWindow per form, keyed by the form's address, made on first request and never
 * removed; a message whose root window is one of them goes to IsDialogMessageA.
 */
#include "frontends/win32/dialog_windows.h"

namespace corvane::win32 {

DialogWindow& DialogWindows::of(Form& form) {
    // A new form gets an empty slot, filled once here.
    auto& slot = windows_[&form];
    if (!slot) slot = std::make_unique<DialogWindow>(instance_, form);
    return *slot;
}

DialogWindow* DialogWindows::find(const Form& form) const {
    const auto found = windows_.find(&form);
    return found != windows_.end() ? found->second.get() : nullptr;
}

bool DialogWindows::dialog_message(MSG& msg) const {
    if (!msg.hwnd) return false;
    HWND root = GetAncestor(msg.hwnd, GA_ROOT);
    for (const auto& entry : windows_)
        if (root && entry.second->hwnd() == root) return IsDialogMessageA(root, &msg);
    return false;
}

}  // namespace corvane::win32
