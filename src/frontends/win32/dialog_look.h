#pragma once

#include <windows.h>

#include <map>
#include <vector>

#include "port/forms.h"

namespace corvane::win32 {

// The colours and fonts of one dialog window, worked out from its form's design and
// run-time look. Brushes and fonts are made on first use and freed together.
class DialogLook {
public:
    DialogLook() = default;
    ~DialogLook() { release(); }
    DialogLook(const DialogLook&) = delete;
    DialogLook& operator=(const DialogLook&) = delete;

    // The dialog's own font: the system's classic dialog face, 8 points, less the step-down.
    HFONT dialog_font(int dpi_y);
    // Makes every font of the dialog this many pixels smaller than designed, but never
    // smaller than a readable floor: for a system whose dialog face is wider than the one
    // the layouts were made for. Takes effect at the next take_fonts().
    void set_step_down(int pixels) { step_down_ = pixels; }
    int step_down() const { return step_down_; }
    // Whether one more step would still make the dialog's font smaller.
    bool can_step_down(int dpi_y) const;
    // A label's font: its design font with the run-time boldness, or the dialog font when
    // the design asks for nothing special. Made afresh after take_fonts().
    HFONT control_font(const Form& form, int row, int dpi_y);
    // Hands over every font made so far, the dialog font too, to be deleted once no control
    // uses them; the next requests make new ones (after a change of look or resolution).
    std::vector<HFONT> take_fonts();
    static void delete_fonts(const std::vector<HFONT>& fonts);

    COLORREF text_color(const Form& form, int row) const;
    // A transparent control shows the background of what it lies on: a label beneath it,
    // or its container, up to the window's.
    COLORREF back_color(const Form& form, int row) const;
    COLORREF window_color(const Form& form) const;
    bool is_transparent(const Form& form, int row) const;
    HBRUSH brush(COLORREF color);

    void release();

private:
    LONG pixel_height(double points, int dpi_y) const;

    int step_down_ = 0;
    HFONT dialog_font_ = nullptr;
    std::vector<HFONT> control_fonts_;  // by row; null: the dialog font
    std::map<COLORREF, HBRUSH> brushes_;
};

}  // namespace corvane::win32
