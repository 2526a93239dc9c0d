/*
 * Builds ControlDesign rows for option buttons, check boxes and frames with designated
 * initializers, so a design table names only the fields it sets and every other field keeps
 * ControlDesign's default.
 */
#pragma once

// Short ways to write the common rows of a form's design table.

#include <string_view>

#include "port/forms.h"

namespace corvane {

// `frame` becomes the option's container; Form::select clears the other options with that same
// container, so the options inside one frame form one group.
constexpr ControlDesign option(std::string_view name, int frame, std::string_view caption,
                               TwipsRect rect, int tab, bool hidden = false, int value = 0) {
    // Designated initializers must follow ControlDesign's member order, or the build fails.
    return {.name = name,
            .kind = ControlKind::OptionButton,
            .container = frame,
            .caption = caption,
            .rect = rect,
            .tab_index = tab,
            .hidden = hidden,
            .initial_value = value};
}

constexpr ControlDesign check(std::string_view name, int container, std::string_view caption,
                              TwipsRect rect, int tab) {
    return {.name = name,
            .kind = ControlKind::CheckBox,
            .container = container,
            .caption = caption,
            .rect = rect,
            .tab_index = tab};
}

// A frame always sits on the form itself (kNoContainer), so frames built here never nest.
constexpr ControlDesign frame(std::string_view name, std::string_view caption, TwipsRect rect,
                              int tab, bool hidden = false) {
    return {.name = name,
            .kind = ControlKind::Frame,
            .container = kNoContainer,
            .caption = caption,
            .rect = rect,
            .tab_index = tab,
            .hidden = hidden};
}

}  // namespace corvane
