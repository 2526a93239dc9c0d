#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "frontends/win32/browser_control.h"
#include "frontends/win32/dialog_look.h"
#include "frontends/win32/owned_window.h"
#include "port/forms.h"

namespace corvane::win32 {

// The one generic dialog builder: a fixed-frame window with the form's caption and a
// child control for every row of its table that is ever shown. The form owns the values;
// the window shows them, writes the user's changes into the form and reports clicks,
// activation and closing through the form's FormEvents.
class DialogWindow final : public FormView {
public:
    DialogWindow(HINSTANCE instance, Form& form);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Builds the window (hidden, centred on the primary screen) when it does not exist.
    bool create(HWND owner);
    HWND hwnd() const { return window_; }
    void show();
    void hide();
    void destroy();
    bool is_showing() const;
    // Loads a local page in the form's web-browser control, made on first use; false when
    // the form has none or the system's control cannot load it.
    bool open_page(const std::string& path);

    // FormView
    void value_changed(int control) override;
    void appearance_changed() override;

private:
    template <typename Owner>
    friend LRESULT CALLBACK owned_window_proc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void create_controls();
    // Sizes, places and gives fonts to the controls at the current resolution.
    void lay_out_controls();
    void refresh_fonts();
    void give_fonts();
    bool captions_fit();
    void resolution_changed(WPARAM dpis, LPARAM suggestion);
    void end_tracking();
    void option_tab_stops(int container);
    void command(int id, int code);
    void scroll(HWND bar, int request);
    HBRUSH control_colors(HDC dc, HWND control, bool push_button);
    void erase(HDC dc);
    int row_of(HWND control) const;
    void focus_first_control();

    HINSTANCE instance_;
    Form& form_;
    HWND window_ = nullptr;
    std::vector<HWND> controls_;  // by row; null for rows without a window
    HWND last_focus_ = nullptr;
    int dpi_x_ = 96, dpi_y_ = 96;
    DialogLook look_;
    BrowserControl browser_;
};

}  // namespace corvane::win32
