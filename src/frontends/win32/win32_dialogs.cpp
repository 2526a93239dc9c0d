#include "frontends/win32/win32_dialogs.h"

#include <iterator>

namespace corvane::win32 {

// No loop of its own: the dialog's messages are handled where the driver takes its events,
// through the shared message pump, while the program steps on waiting.
void Win32Dialogs::show_modal(Form& form) {
    DialogWindow& dialog = windows_.of(form);
    if (!dialog.create(saver_.hwnd())) return;
    end_modal(form);  // shown again: the owner is disabled once
    HWND owner = GetWindow(dialog.hwnd(), GW_OWNER);
    const bool disable_owner = owner && IsWindowEnabled(owner);
    if (disable_owner) EnableWindow(owner, FALSE);
    modals_.push_back({&form, disable_owner ? owner : nullptr});
    dialog.show();
}

void Win32Dialogs::end_modal(const Form& form) {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it) {
        if (it->form != &form) continue;
        if (it->owner) EnableWindow(it->owner, TRUE);
        modals_.erase(std::next(it).base());
        return;
    }
}

void Win32Dialogs::show_modeless(Form& form) {
    DialogWindow& dialog = windows_.of(form);
    if (dialog.create(saver_.hwnd())) dialog.show();
}

void Win32Dialogs::hide(Form& form) {
    end_modal(form);
    windows_.of(form).hide();
    saver_.dialog_gone();
    pump_.wake_waiting_loops();
}

void Win32Dialogs::close(Form& form) {
    end_modal(form);
    windows_.of(form).destroy();
    saver_.dialog_gone();
    pump_.wake_waiting_loops();
}

bool Win32Dialogs::is_showing(const Form& form) {
    const DialogWindow* dialog = windows_.find(form);
    return dialog && dialog->is_showing();
}

int Win32Dialogs::screen_width() {
    return GetSystemMetrics(SM_CXSCREEN);
}

int Win32Dialogs::screen_height() {
    return GetSystemMetrics(SM_CYSCREEN);
}

void Win32Dialogs::set_cursor_pos(int x, int y) {
    saver_.pointer_moved_to(x, y);
    SetCursorPos(x, y);
}

}  // namespace corvane::win32
