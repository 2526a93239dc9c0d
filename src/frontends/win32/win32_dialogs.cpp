#include "frontends/win32/win32_dialogs.h"

#include <iterator>

namespace corvane::win32 {

bool Win32Dialogs::show_modal(Form& form) {
    if (program_ended()) return false;
    DialogWindow& dialog = windows_.of(form);
    if (!dialog.create(saver_.hwnd())) return true;
    HWND owner = GetWindow(dialog.hwnd(), GW_OWNER);
    const bool disable_owner = owner && IsWindowEnabled(owner);
    if (disable_owner) EnableWindow(owner, FALSE);
    modals_.push_back({&form, disable_owner ? owner : nullptr});
    dialog.show();
    // This loop runs inside a step of the program, where the driver hands over no events:
    // what the screensaver window reports meanwhile reaches the program at once.
    const bool at_once_before = saver_.deliver_at_once(true);
    // The dialog may go while a message is handled, and also inside PeekMessage, which
    // handles the messages other threads send: a loop of the system's own (a scroll bar
    // following the mouse, a menu) may run there and take whatever was posted meanwhile.
    // So the loop looks again after every PeekMessage, before it waits.
    MSG msg;
    while (dialog.is_showing() && !program_ended()) {
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            pump_.back_in_program_loop();
            if (dialog.is_showing() && !program_ended()) MessagePump::wait();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // for whoever waits outside
            break;
        }
        pump_.dispatch(msg);
    }
    saver_.deliver_at_once(at_once_before);
    end_modal(form);
    return !program_ended();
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
