/*
 * Converts a form table's twip rectangles into pixel boxes and answers layout questions about its
 * rows: whether a row ever shows, what it sits on, tab order and arrow-key groups. Each row's
 * container index links it to an enclosing frame. for_each_container walks that chain so that
 * control_box can add each frame's offset and never_shown can inherit a frame's hidden flag.
 * lies_on uses never_shown and the tab-order rule to pick a covering label, and tab_order produces
 * the order that starts_group expects.
 */
#include "port/dialog_layout.h"

#include <algorithm>
#include <cstdint>

namespace corvane {

namespace {
constexpr int kTwipsPerInch = 1440;

// The container chain is followed at most once per row, so a faulty table that makes a
// frame its own container cannot loop.
template <typename Visit>
void for_each_container(const FormDesign& design, int row, Visit visit) {
    const int rows = static_cast<int>(design.controls.size());
    int container = design.controls[row].container;
    // An index outside the table, including any negative one, ends the walk.
    for (int depth = 0; depth < rows && container >= 0 && container < rows; ++depth) {
        visit(design.controls[container]);
        container = design.controls[container].container;
    }
}
// Rows with equal tab indexes keep their table order.
bool earlier_in_tab_order(const FormDesign& design, int a, int b) {
    const int ta = design.controls[a].tab_index, tb = design.controls[b].tab_index;
    return ta < tb || (ta == tb && a < b);
}

bool holds(const TwipsRect& outer, const TwipsRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}
}  // namespace

int twips_to_pixels(int twips, int pixels_per_inch) {
    // The product is 64-bit so that a large twips times dpi cannot overflow int; halves round away
    // from zero for either sign, e.g. 15 twips at 96 dpi gives 1440+720 = 2160, /1440 = 1, and -15
    // gives -1.
    const std::int64_t scaled = static_cast<std::int64_t>(twips) * pixels_per_inch;
    const std::int64_t half = kTwipsPerInch / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kTwipsPerInch
                                        : -((-scaled + half) / kTwipsPerInch));
}

PixelBox control_box(const FormDesign& design, int row, int dpi_x, int dpi_y) {
    const TwipsRect& own = design.controls[row].rect;
    int left = own.left, top = own.top;
    for_each_container(design, row, [&](const ControlDesign& frame) {
        left += frame.rect.left;
        top += frame.rect.top;
    });
    // Worked case at 96 dpi: left 0, width 15 gives x 0 and right edge 1, so width 1.
    const int x = twips_to_pixels(left, dpi_x), y = twips_to_pixels(top, dpi_y);
    return {x, y, twips_to_pixels(left + own.width, dpi_x) - x,
            twips_to_pixels(top + own.height, dpi_y) - y};
}

bool never_shown(const FormDesign& design, int row) {
    bool hidden = design.controls[row].hidden;
    for_each_container(design, row,
                       [&](const ControlDesign& frame) { hidden = hidden || frame.hidden; });
    return hidden;
}

int lies_on(const FormDesign& design, int row) {
    const ControlDesign& own = design.controls[row];
    int beneath = -1;
    for (int other = 0; other < static_cast<int>(design.controls.size()); ++other) {
        const ControlDesign& c = design.controls[other];
        // Both rectangles are relative to the same container, so holds compares them without
        // offsets.
        const bool under = c.kind == ControlKind::Label && c.container == own.container &&
                           earlier_in_tab_order(design, other, row) &&
                           !never_shown(design, other) && holds(c.rect, own.rect);
        // Of several, the latest in tab order is the top one.
        if (under && (beneath < 0 || earlier_in_tab_order(design, beneath, other))) beneath = other;
    }
    // With no covering label the result is the row's own container value, whatever the table holds
    // there.
    return beneath >= 0 ? beneath : own.container;
}

std::vector<int> tab_order(const FormDesign& design) {
    std::vector<int> rows(design.controls.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    // stable_sort keeps table order among equal tab indexes, the same tie rule as
    // earlier_in_tab_order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return design.controls[a].tab_index < design.controls[b].tab_index;
    });
    return rows;
}

bool starts_group(const FormDesign& design, const std::vector<int>& order, std::size_t position) {
    if (position == 0) return true;
    const ControlDesign& here = design.controls[order[position]];
    const ControlDesign& before = design.controls[order[position - 1]];
    return !(here.kind == ControlKind::OptionButton && before.kind == ControlKind::OptionButton &&
             here.container == before.container);
}

}  // namespace corvane
