/*
 * Turns a form's control table into pixel boxes, visibility, tab order and option-button groups.
 * Positions are in twips, each relative to its container frame. Every walk up the frames goes
 * through for_each_container.
 */
#include "platform/win32/dialog_layout.h"

#include <algorithm>
#include <cstdint>

namespace corvane::win32 {

namespace {
constexpr int kTwipsPerInch = 1440;

// The container chain is followed at most once per row, so a faulty table that makes a
// frame its own container cannot loop.
template <typename Visit>
void for_each_container(const FormSpec& spec, int row, Visit visit) {
    const int rows = static_cast<int>(spec.controls.size());
    int container = spec.controls[row].container;
    // An index outside 0 to rows - 1, such as a negative one, ends the chain.
    for (int depth = 0; depth < rows && container >= 0 && container < rows; ++depth) {
        visit(spec.controls[container]);
        container = spec.controls[container].container;
    }
}
}  // namespace

int twips_to_pixels(int twips, int pixels_per_inch) {
    // The product is taken in 64 bits so large twips at high DPI cannot overflow int. Rounding is
    // half away from zero: 15 twips at 96 DPI gives 1, 7 gives 0 and -15 gives -1.
    const std::int64_t scaled = static_cast<std::int64_t>(twips) * pixels_per_inch;
    const std::int64_t half = kTwipsPerInch / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / kTwipsPerInch
                                        : -((-scaled + half) / kTwipsPerInch));
}

PixelBox control_box(const FormSpec& spec, int row, int dpi_x, int dpi_y) {
    const TwipsRect& own = spec.controls[row].rect;
    int left = own.left, top = own.top;
    for_each_container(spec, row, [&](const ControlSpec& frame) {
        left += frame.rect.left;
        top += frame.rect.top;
    });
    const int x = twips_to_pixels(left, dpi_x), y = twips_to_pixels(top, dpi_y);
    // Width and height come from rounding both edges and subtracting, so neighbouring controls
    // meet with no gap. For example, left 15 and width 15 at 96 DPI give x 1, a right edge of 2
    // and a width of 1.
    return {x, y, twips_to_pixels(left + own.width, dpi_x) - x,
            twips_to_pixels(top + own.height, dpi_y) - y};
}

bool never_shown(const FormSpec& spec, int row) {
    // A control counts as hidden when it or any frame that holds it is hidden.
    bool hidden = spec.controls[row].hidden;
    for_each_container(spec, row,
                       [&](const ControlSpec& frame) { hidden = hidden || frame.hidden; });
    return hidden;
}

std::vector<int> tab_order(const FormSpec& spec) {
    std::vector<int> rows(spec.controls.size());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    // The sort is stable, so controls with equal tab indexes keep their table order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return spec.controls[a].tab_index < spec.controls[b].tab_index;
    });
    return rows;
}

bool starts_group(const FormSpec& spec, const std::vector<int>& order, std::size_t position) {
    // The first control always starts a group. After it, a new group starts unless an option
    // button follows another option button in the same container.
    if (position == 0) return true;
    const ControlSpec& here = spec.controls[order[position]];
    const ControlSpec& before = spec.controls[order[position - 1]];
    return !(here.kind == ControlKind::OptionButton && before.kind == ControlKind::OptionButton &&
             here.container == before.container);
}

}  // namespace corvane::win32
