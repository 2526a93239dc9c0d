#pragma once

// Small forms for the dialog builder's tests, natively and under Wine.

#include "port/form_rows.h"
#include "port/forms.h"

namespace corvane::test_forms {

// Two frames (the second hidden, with a check box in it), an option group in the first, a
// dialog-level option group, a scroll bar, a red transparent label and a clickable link.
enum Row {
    Button,
    FrameA,
    OptionA1,
    OptionA2,
    FrameB,
    CheckB,
    OptionD1,
    OptionD2,
    Scroll,
    Label,
    Link,
    kRows
};

inline constexpr bool kHidden = true;
inline constexpr int kSelected = 1;

inline constexpr ControlDesign kControls[kRows] = {
    {.name = "Button",
     .kind = ControlKind::PushButton,
     .container = kNoContainer,
     .caption = "Go",
     .rect = {1440, 2400, 1200, 375},
     .tab_index = 0},
    frame("FrameA", "A", {120, 120, 2400, 900}, 1),
    option("OptionA1", FrameA, "One", {120, 240, 1200, 252}, 2, false, kSelected),
    option("OptionA2", FrameA, "Two", {120, 480, 1200, 252}, 3),
    frame("FrameB", "B", {2640, 120, 1200, 900}, 4, kHidden),
    check("CheckB", FrameB, "Inside B", {120, 240, 900, 252}, 5),
    option("OptionD1", kNoContainer, "D1", {120, 1100, 1200, 252}, 6, false, kSelected),
    option("OptionD2", kNoContainer, "D2", {120, 1400, 1200, 252}, 7),
    {.name = "Scroll",
     .kind = ControlKind::HScrollBar,
     .container = kNoContainer,
     .caption = "",
     .rect = {120, 1800, 2400, 252},
     .tab_index = 8,
     .initial_value = 50,
     .minimum = 0,
     .maximum = 100,
     .small_step = 1,
     .large_step = 10},
    {.name = "Label",
     .kind = ControlKind::Label,
     .container = FrameA,
     .caption = "R && D",
     .rect = {1440, 240, 900, 252},
     .tab_index = 9,
     .text_color = {ColorSource::Fixed, rgb(255, 0, 0)},
     .back_color = {ColorSource::Transparent}},
    {.name = "Link",
     .kind = ControlKind::Label,
     .container = kNoContainer,
     .caption = "link",
     .rect = {2640, 1100, 900, 252},
     .tab_index = 10,
     .back_color = {ColorSource::Fixed, rgb(1, 2, 3)},
     .hand_pointer = true},
};

inline constexpr FormDesign kForm = {.name = "TestForm",
                                     .caption = "Layer test dialog",
                                     .client_width_twips = 4224,
                                     .client_height_twips = 3000,
                                     .controls = kControls,
                                     .default_button = Button,
                                     .cancel_button = Link};

// A link laid on a coloured panel label, as on the information screen, with labels that
// do not lie on the panel around it.
namespace panel {

enum Row { Frame, Panel, Link, Partly, Under, Beside, kRows };

constexpr ControlDesign label(std::string_view name, int container, TwipsRect rect, int tab) {
    return {.name = name,
            .kind = ControlKind::Label,
            .container = container,
            .caption = name,
            .rect = rect,
            .tab_index = tab,
            .back_color = {ColorSource::Transparent}};
}

constexpr ControlDesign with_back(ControlDesign row, ColorRef color) {
    row.back_color = {ColorSource::Fixed, color};
    return row;
}

constexpr ControlDesign with_hand(ControlDesign row) {
    row.hand_pointer = true;
    return row;
}

inline constexpr ColorRef kPanelColor = rgb(255, 208, 64);

inline constexpr ControlDesign kControls[kRows] = {
    frame("Frame", "", {0, 0, 3600, 2000}, 0),
    with_back(label("Panel", Frame, {120, 120, 3000, 900}, 2), kPanelColor),
    with_hand(label("Link", Frame, {120, 700, 2800, 252}, 3)),
    label("Partly", Frame, {120, 900, 2800, 252}, 4),         // reaches out of the panel
    label("Under", Frame, {240, 240, 1000, 252}, 1),          // comes before the panel
    label("Beside", kNoContainer, {240, 400, 1000, 252}, 5),  // another container
};

inline constexpr FormDesign kForm = {.name = "Panel",
                                     .caption = "Layer test dialog",
                                     .client_width_twips = 3600,
                                     .client_height_twips = 2400,
                                     .controls = kControls};

}  // namespace panel

}  // namespace corvane::test_forms
