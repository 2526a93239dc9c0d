#pragma once

#include "frontends/win32/dialog_windows.h"
#include "frontends/win32/saver_window.h"
#include "port/window_layer.h"

namespace corvane::win32 {

// The information screen's outside world: the registry (advapi32), starting a program
// (kernel32), a message box, and a page in the form's web-browser control
// (browser_control.h), or else in the user's browser (shell32).
class Win32Services final : public SystemServices {
public:
    Win32Services(SaverWindow& saver, DialogWindows& dialogs) : saver_(saver), dialogs_(dialogs) {}

    RegistryValue read_registry(std::string_view key, std::string_view value_name,
                                std::size_t buffer_size) override;
    bool start_program(const std::string& path) override;
    void message_box(const std::string& text, const std::string& title) override;
    void open_page(Form& form, const std::string& path) override;

private:
    SaverWindow& saver_;
    DialogWindows& dialogs_;
};

}  // namespace corvane::win32
