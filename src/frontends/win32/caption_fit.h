#pragma once

// Whether a control's caption fits its box, measured in the font the control draws it
// with, the way the control lays it out: labels wrap at word breaks, buttons, check boxes,
// options and frame titles stay on one line.

#include <windows.h>

#include <string>

#include "port/forms.h"
#include "port/dialog_layout.h"

namespace corvane::win32 {

// dc has the control's font selected.
bool caption_fits(HDC dc, const ControlDesign& design, const std::string& caption,
                  const PixelBox& box);

}  // namespace corvane::win32
