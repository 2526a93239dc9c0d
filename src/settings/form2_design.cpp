#include "settings/form2_design.h"

#include <array>

#include "platform/form_rows.h"

namespace corvane {

namespace {

using K = ControlKind;
constexpr int kDialog = kNoContainer;

constexpr bool kHidden = true;
constexpr int kSelected = 1;

// "&&" is how a caption shows a single ampersand.
constexpr std::array<ControlDesign, kForm2ControlCount> kControls = {{
    {.name = "OKButton",
     .kind = K::PushButton,
     .container = kDialog,
     .caption = "OK",
     .rect = {1440, 3120, 1332, 375},
     .tab_index = 0},
    frame("Frame1", "Draw Style", {0, 0, 4212, 828}, 1),
    option("Option1", Frame1, "Lines", {120, 240, 1812, 252}, 2, false, kSelected),
    option("Option2", Frame1, "Boxes", {120, 480, 1812, 252}, 3),
    option("Option3", Frame1, "Crosshatch", {2160, 240, 1332, 252}, 4),
    option("Option4", Frame1, "Webs", {2160, 480, 1332, 252}, 5),
    option("Option5", Frame1, "Ellipses", {3960, 960, 1452, 252}, 6, kHidden),
    frame("Frame2", "Colors", {0, 840, 4212, 1572}, 7),
    option("Option6", Frame2, "Millions of Colors", {120, 240, 1812, 252}, 8, false, kSelected),
    option("Option7", Frame2, "Old School ", {120, 720, 1812, 252}, 9),
    option("Option8", Frame2, "Web Safe", {120, 480, 1812, 252}, 10),
    option("Option9", Frame2, "Corvane", {2160, 240, 1812, 252}, 11),
    option("Option10", Frame2, "Starburst", {2160, 480, 1812, 252}, 12),
    option("Option11", Frame2, "Black && White ", {2160, 720, 1812, 252}, 13),
    check("Check1", kDialog, "Automatically change settings  for maximum effect",
          {0, 2760, 3972, 252}, 14),
    frame("Frame3", "Extras", {0, 840, 4212, 612}, 15, kHidden),
    check("Check2", Frame3, "Snowflakes", {120, 240, 1812, 252}, 16),
    check("Check3", Frame3, "Evergreen trees", {2160, 240, 1692, 252}, 17),
    option("Option12", Frame2, "Holiday, Traditional", {2160, 1680, 1932, 252}, 18, kHidden),
    option("Option13", Frame2, "Holiday, Contemporary", {120, 1680, 2052, 252}, 19, kHidden),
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
    option("Option14", Frame2, "Red and Gold", {120, 960, 2052, 252}, 22),
    option("Option15", Frame2, "The Blues", {2160, 960, 1932, 252}, 23),
    option("Option16", Frame2, "Underwater", {120, 1200, 2052, 252}, 24),
    option("Option17", Frame2, "Greens", {2160, 1200, 1932, 252}, 25),
}};

}  // namespace

// OK is deliberately neither the default nor the cancel button.
const FormDesign kForm2Design = {.name = "Form2",
                                 .caption = "Corvane Vuzi properties",
                                 .client_width_twips = 4224,
                                 .client_height_twips = 3552,
                                 .controls = kControls};

}  // namespace corvane
