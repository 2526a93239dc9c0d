#pragma once

#include <windows.h>

#include <vector>

#include "frontends/win32/dialog_windows.h"
#include "frontends/win32/message_pump.h"
#include "frontends/win32/saver_window.h"
#include "port/window_layer.h"

namespace corvane::win32 {

// Dialogs built from their form tables (dialog_window.h), owned by the screensaver form, and
// the pointer that their activation centres. A modal dialog disables its owner while it
// shows; its messages, as every other, are handled by the driver's wait and poll.
class Win32Dialogs final : public Dialogs {
public:
    Win32Dialogs(SaverWindow& saver, DialogWindows& windows, MessagePump& pump)
        : saver_(saver), windows_(windows), pump_(pump) {}

    void show_modal(Form& form) override;
    void show_modeless(Form& form) override;
    void hide(Form& form) override;
    void close(Form& form) override;
    bool is_showing(const Form& form) override;

    int screen_width() override;
    int screen_height() override;
    void set_cursor_pos(int x, int y) override;

private:
    // Gives the owner back its input before a modal dialog goes, so that it, and not some
    // other program, becomes the active window.
    void end_modal(const Form& form);

    SaverWindow& saver_;
    DialogWindows& windows_;
    MessagePump& pump_;
    struct Modal {
        const Form* form;
        HWND owner;
    };
    std::vector<Modal> modals_;
};

}  // namespace corvane::win32
