/*
 * Turns a form's design fonts and colours into GDI fonts and brushes for one dialog window, making
 * each on first request and caching it. Font heights come from points at the display's vertical
 * resolution, less a step-down that a caller raises until captions fit. Fonts handed over by
 * take_fonts are deleted by the caller once controls stop using them, while brushes live until
 * release. Colours fall back to system colours, and a transparent control shows the background of
 * what it lies on.
 */
#include "frontends/win32/dialog_look.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "port/dialog_layout.h"

namespace corvane::win32 {

namespace {
constexpr double kPointsPerInch = 72.0;
constexpr double kDialogPoints = 8.0;
constexpr double kSmallestPoints = 6.0;  // small, but still read without effort

// At 96 dpi, 8 points is 8 * 96 / 72 = 10.67, rounded to 11 pixels; 6 points is 8 pixels.
LONG points_to_pixels(double points, int dpi_y) {
    return static_cast<LONG>(std::lround(points * dpi_y / kPointsPerInch));
}

// The caller's system index serves the System source and a Transparent one alike.
COLORREF resolve(ControlColor color, int system_index) {
    switch (color.source) {
        case ColorSource::Fixed:
            return color.fixed;  // both are 0x00BBGGRR
        case ColorSource::TooltipBackground:
            return GetSysColor(COLOR_INFOBK);
        case ColorSource::TooltipText:
            return GetSysColor(COLOR_INFOTEXT);
        case ColorSource::System:
        case ColorSource::Transparent:
            break;
    }
    return GetSysColor(system_index);
}
}  // namespace

// The step-down never goes below the floor, nor raises a design already under it: 8 points at 96
// dpi with step-down 5 gives max(6, min(11, 8)) = 8 pixels.
LONG DialogLook::pixel_height(double points, int dpi_y) const {
    const LONG designed = points_to_pixels(points, dpi_y);
    return std::max(designed - step_down_,
                    std::min(designed, points_to_pixels(kSmallestPoints, dpi_y)));
}

// At 96 dpi this holds while 11 - step > 8, so for step-downs 0 to 2; the last step brings the
// font to 8 pixels.
bool DialogLook::can_step_down(int dpi_y) const {
    return points_to_pixels(kDialogPoints, dpi_y) - step_down_ >
           points_to_pixels(kSmallestPoints, dpi_y);
}

HFONT DialogLook::dialog_font(int dpi_y) {
    if (dialog_font_) return dialog_font_;
    // The layouts are designed in twips for the classic 8-point dialog font, so that font,
    // at the display's real resolution, is what makes their captions fit.
    LOGFONTA logical = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof logical, &logical);
    // Negative: the character height, without internal leading.
    logical.lfHeight = -pixel_height(kDialogPoints, dpi_y);
    logical.lfWidth = 0;
    dialog_font_ = CreateFontIndirectA(&logical);
    if (!dialog_font_) dialog_font_ = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return dialog_font_;
}

// A row that asks for nothing special gets no cached font of its own and shares the dialog font.
HFONT DialogLook::control_font(const Form& form, int row, int dpi_y) {
    const ControlDesign& design = form.design().controls[row];
    const Font& font = design.font;
    const bool bold = form.look(row).bold;
    if (font.face.empty() && font.points <= 0 && !bold && !font.italic && !font.underline)
        return dialog_font(dpi_y);
    if (control_fonts_.size() <= static_cast<std::size_t>(row)) control_fonts_.resize(row + 1);
    HFONT& made = control_fonts_[row];
    if (made) return made;

    LOGFONTA logical = {};
    // Starting from the dialog font carries its face and step-down into every control font that
    // does not override them.
    GetObjectA(dialog_font(dpi_y), sizeof logical, &logical);
    if (font.points > 0) logical.lfHeight = -pixel_height(font.points, dpi_y);
    logical.lfWidth = 0;
    logical.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    logical.lfItalic = font.italic;
    logical.lfUnderline = font.underline;
    if (!font.face.empty()) {
        const std::string face(font.face.substr(0, LF_FACESIZE - 1));
        lstrcpynA(logical.lfFaceName, face.c_str(), LF_FACESIZE);
    }
    made = CreateFontIndirectA(&logical);
    // On failure the slot stays null, so the next request tries again, and the dialog font stands
    // in meanwhile.
    return made ? made : dialog_font(dpi_y);
}

std::vector<HFONT> DialogLook::take_fonts() {
    std::vector<HFONT> fonts;
    fonts.swap(control_fonts_);
    // The stock font is shared by the system and must not be deleted, so it is kept out of the
    // list.
    if (dialog_font_ != GetStockObject(DEFAULT_GUI_FONT)) fonts.push_back(dialog_font_);
    dialog_font_ = nullptr;
    return fonts;
}

void DialogLook::delete_fonts(const std::vector<HFONT>& fonts) {
    for (HFONT font : fonts)
        if (font) DeleteObject(font);
}

COLORREF DialogLook::text_color(const Form& form, int row) const {
    return resolve(form.look(row).text, COLOR_BTNTEXT);
}

// Starts at the row itself, so a control with a background of its own returns it at once; when the
// walk leaves the table, the window's colour is used.
COLORREF DialogLook::back_color(const Form& form, int row) const {
    const auto& controls = form.design().controls;
    const int rows = static_cast<int>(controls.size());
    // Each step goes out one container; a faulty table cannot loop for longer than this.
    for (int depth = 0; depth <= rows && row >= 0 && row < rows; ++depth) {
        const ControlColor back = form.look(row).back;
        if (back.source != ColorSource::Transparent) return resolve(back, COLOR_BTNFACE);
        row = lies_on(form.design(), row);
    }
    return window_color(form);
}

COLORREF DialogLook::window_color(const Form& form) const {
    return resolve(form.window_back(), COLOR_BTNFACE);
}

bool DialogLook::is_transparent(const Form& form, int row) const {
    return form.look(row).back.source == ColorSource::Transparent;
}

// One brush per colour, shared by every control that asks for it.
HBRUSH DialogLook::brush(COLORREF color) {
    HBRUSH& made = brushes_[color];
    if (!made) made = CreateSolidBrush(color);
    return made;
}

void DialogLook::release() {
    delete_fonts(take_fonts());
    for (auto& entry : brushes_) DeleteObject(entry.second);
    brushes_.clear();
    if (dialog_font_ && dialog_font_ != GetStockObject(DEFAULT_GUI_FONT))
        DeleteObject(dialog_font_);
    dialog_font_ = nullptr;
}

}  // namespace corvane::win32
