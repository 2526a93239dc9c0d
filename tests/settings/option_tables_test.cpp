// The style and scheme tables: the captions the user reads, the names the command lines
// take. That each row is its option button in the dialog is checked in
// dialog_binding_test.cpp.
#include "settings/option_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// The captions the user reads, as typed in the dialog's design of old; "&&" shows as "&".
TEST(OptionTables, CaptionsAreTheDialogsOwnTexts) {
    const std::vector<std::string> styles = {"Lines", "Boxes", "Crosshatch", "Webs", "Ellipses"};
    const std::vector<std::string> schemes = {"Millions of Colors",
                                              "Old School ",
                                              "Web Safe",
                                              "Corvane",
                                              "Starburst",
                                              "Black && White ",
                                              "Holiday, Traditional",
                                              "Holiday, Contemporary",
                                              "Red and Gold",
                                              "The Blues",
                                              "Underwater",
                                              "Greens"};
    std::vector<std::string> style_captions, scheme_captions;
    for (const DrawStyleRow& row : kDrawStyles) style_captions.emplace_back(row.caption);
    for (const ColorSchemeRow& row : kColorSchemes) scheme_captions.emplace_back(row.caption);
    EXPECT_EQ(style_captions, styles);
    EXPECT_EQ(scheme_captions, schemes);
}

// Every named row is found by its name; an unknown name, or the empty name of a style
// the command lines do not offer, changes nothing.
TEST(OptionTables, StylesAndSchemesByTheirCommandLineNames) {
    for (const DrawStyleRow& row : kDrawStyles) {
        DrawStyle style = DrawStyle::Webs;
        EXPECT_EQ(style_named(row.command_line_name, style), !row.command_line_name.empty());
        EXPECT_EQ(style, row.command_line_name.empty() ? DrawStyle::Webs : row.style);
    }
    for (const ColorSchemeRow& row : kColorSchemes) {
        ColorScheme scheme = ColorScheme::Greens;
        EXPECT_TRUE(scheme_named(row.command_line_name, scheme));
        EXPECT_EQ(scheme, row.scheme);
    }
    DrawStyle style = DrawStyle::Boxes;
    ColorScheme scheme = ColorScheme::TheBlues;
    for (const std::string_view name : {"", "ellipses", "Lines", "webs ", "greens!"}) {
        EXPECT_FALSE(style_named(name, style)) << name;
        EXPECT_FALSE(scheme_named(name, scheme)) << name;
    }
    EXPECT_EQ(style, DrawStyle::Boxes);
    EXPECT_EQ(scheme, ColorScheme::TheBlues);
}

}  // namespace
}  // namespace corvane
