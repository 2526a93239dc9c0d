// The style and scheme tables: the names the options take. That each row is its option
// button in the dialog, whose caption the user reads, is checked in dialog_binding_test.cpp.
#include "settings/option_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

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
