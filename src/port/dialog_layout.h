#pragma once

// Where a form's controls go in pixels. Plain arithmetic over the form table, kept apart
// from the window code so that it can be checked on its own.

#include <vector>

#include "port/forms.h"

namespace corvane {

struct PixelBox {
    int left = 0, top = 0, width = 0, height = 0;
};

// Rounds to the nearest pixel, as the dialog manager does with its own units.
int twips_to_pixels(int twips, int pixels_per_inch);

// A control's place in the window's client area: its table rectangle, which is relative to
// its container, moved by every container around it. Edges are converted, not sizes, so
// that controls that touch in twips touch in pixels.
PixelBox control_box(const FormDesign& design, int row, int dpi_x, int dpi_y);

// A control marked hidden, or inside a hidden container, never appears.
bool never_shown(const FormDesign& design, int row);

// What a control stands on, and shows through a transparent background: the last label
// before it in tab order, in the same container, whose rectangle holds it whole (a text
// laid on a coloured panel), else its container (kNoContainer: the window).
int lies_on(const FormDesign& design, int row);

// The rows in tab order (rows with equal tab indexes keep their table order).
std::vector<int> tab_order(const FormDesign& design);

// Whether the row starts a new group for the arrow keys: every control does, except an
// option that directly follows an option of the same container in tab order.
// order: the rows that get a window, in tab order.
bool starts_group(const FormDesign& design, const std::vector<int>& order, std::size_t position);

}  // namespace corvane
