#pragma once

#include <windows.h>

#include <map>
#include <memory>

#include "frontends/win32/dialog_window.h"

namespace corvane::win32 {

// The dialogs' windows: one window object per form for the life of the program, since a
// window may be closed from inside its own message handler, and the object that handles
// it must stay. A Form must outlive its window: close it before the Form goes.
class DialogWindows {
public:
    explicit DialogWindows(HINSTANCE instance) : instance_(instance) {}

    // The form's window object, made on first use.
    DialogWindow& of(Form& form);
    // Null when the form has never had one.
    DialogWindow* find(const Form& form) const;
    // Tab, the arrow keys, Enter and Esc work in the dialogs as in any dialog box: true
    // when the message was a dialog's and has been handled.
    bool dialog_message(MSG& msg) const;

private:
    HINSTANCE instance_;
    std::map<const Form*, std::unique_ptr<DialogWindow>> windows_;
};

}  // namespace corvane::win32
