#include "settings/form2_design.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "port/form_rows.h"
#include "settings/dialog_binding.h"
#include "settings/option_tables.h"

namespace corvane {

namespace {

using K = ControlKind;
constexpr int kDialog = kNoContainer;

// The option buttons of the two groups, with their captions as designed (the one place
// they are written: "&&" is how a caption shows one ampersand; two captions end in a
// blank); the style and scheme tables name the same buttons (group_matches_table below).
constexpr ControlDesign style_option(std::string_view name, std::string_view caption,
                                     TwipsRect rect, int tab, bool hidden = false, int value = 0) {
    return option(name, Frame1, caption, rect, tab, hidden, value);
}

constexpr ControlDesign scheme_option(std::string_view name, std::string_view caption,
                                      TwipsRect rect, int tab, bool hidden = false, int value = 0) {
    return option(name, Frame2, caption, rect, tab, hidden, value);
}

constexpr bool kHidden = true;
constexpr int kSelected = 1;

constexpr std::array<ControlDesign, kForm2ControlCount> kControls = {{
    {.name = "OKButton",
     .kind = K::PushButton,
     .container = kDialog,
     .caption = "OK",
     .rect = {1440, 3120, 1332, 375},
     .tab_index = 0},
    frame("Frame1", "Draw Style", {0, 0, 4212, 828}, 1),
    style_option("Option1", "Lines", {120, 240, 1812, 252}, 2, false, kSelected),
    style_option("Option2", "Boxes", {120, 480, 1812, 252}, 3),
    style_option("Option3", "Crosshatch", {2160, 240, 1332, 252}, 4),
    style_option("Option4", "Webs", {2160, 480, 1332, 252}, 5),
    style_option("Option5", "Ellipses", {3960, 960, 1452, 252}, 6, kHidden),
    frame("Frame2", "Colors", {0, 840, 4212, 1572}, 7),
    scheme_option("Option6", "Millions of Colors", {120, 240, 1812, 252}, 8, false, kSelected),
    scheme_option("Option7", "Old School ", {120, 720, 1812, 252}, 9),
    scheme_option("Option8", "Web Safe", {120, 480, 1812, 252}, 10),
    scheme_option("Option9", "Corvane", {2160, 240, 1812, 252}, 11),
    scheme_option("Option10", "Starburst", {2160, 480, 1812, 252}, 12),
    scheme_option("Option11", "Black && White ", {2160, 720, 1812, 252}, 13),
    check("Check1", kDialog, "Automatically change settings  for maximum effect",
          {0, 2760, 3972, 252}, 14),
    frame("Frame3", "Extras", {0, 840, 4212, 612}, 15, kHidden),
    check("Check2", Frame3, "Snowflakes", {120, 240, 1812, 252}, 16),
    check("Check3", Frame3, "Evergreen trees", {2160, 240, 1692, 252}, 17),
    scheme_option("Option12", "Holiday, Traditional", {2160, 1680, 1932, 252}, 18, kHidden),
    scheme_option("Option13", "Holiday, Contemporary", {120, 1680, 2052, 252}, 19, kHidden),
    {.name = "Label1",
     .kind = K::Label,
     .container = kDialog,
     .caption = "Color change density",
     .rect = {0, 2520, 1692, 252},
     .tab_index = 20},
    {.name = "HScroll1",
     .kind = K::HScrollBar,
     .container = kDialog,
     .caption = "",
     .rect = {1680, 2520, 2532, 252},
     .tab_index = 21,
     .initial_value = 50,
     .minimum = 0,
     .maximum = 100,
     .small_step = 1,
     .large_step = 10},
    scheme_option("Option14", "Red and Gold", {120, 960, 2052, 252}, 22),
    scheme_option("Option15", "The Blues", {2160, 960, 1932, 252}, 23),
    scheme_option("Option16", "Underwater", {120, 1200, 2052, 252}, 24),
    scheme_option("Option17", "Greens", {2160, 1200, 1932, 252}, 25),
    {.name = "Label2",
     .kind = K::Label,
     .container = kDialog,
     .caption = kClassicSpeedCaption,
     .rect = {0, 3600, 1692, 252},
     .tab_index = 26},
    {.name = "HScroll2",
     .kind = K::HScrollBar,
     .container = kDialog,
     .caption = "",
     .rect = {1680, 3600, 2532, 252},
     .tab_index = 27,
     .initial_value = kClassicSpeedStep,
     .minimum = 0,
     .maximum = kSpeedStepCount - 1,
     .small_step = 1,
     .large_step = 1},
}};

// Each row of a group's table is the dialog's option button at its place, and the group's
// frame holds no other option buttons.
template <class Rows>
constexpr bool group_matches_table(int frame, const Rows& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (rows[i].option == rows[j].option) return false;
        }
    }
    for (const auto& row : rows) {
        const ControlDesign& button = kControls[row.option];
        if (button.kind != K::OptionButton || button.container != frame) return false;
    }
    const auto in_frame = [frame](const ControlDesign& c) {
        return c.kind == K::OptionButton && c.container == frame;
    };
    return std::ranges::count_if(kControls, in_frame) == static_cast<std::ptrdiff_t>(rows.size());
}
static_assert(group_matches_table(Frame1, kDrawStyles));
static_assert(group_matches_table(Frame2, kColorSchemes));

}  // namespace

// OK is deliberately neither the default nor the cancel button. The speed, added to the
// design, has a row of its own below OK, laid out as the density's row above: the dialog
// is that much taller.
const FormDesign kForm2Design = {.name = "Form2",
                                 .caption = "Corvane Vuzi properties",
                                 .client_width_twips = 4224,
                                 .client_height_twips = 3912,
                                 .controls = kControls};

}  // namespace corvane
