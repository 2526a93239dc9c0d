// The style and scheme tables against the dialog that the user sees: each row is its
// option button, showing the row's caption in its group's frame, and the typed readers
// and writers find it there.
#include "settings/option_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/form2_settings.h"
#include "settings/form2_state.h"

namespace corvane {
namespace {

using testing::Form2ForTest;
using testing::kSchemeGroup;
using testing::kStyleGroup;
using testing::selected;

// The button as the dialog shows it.
void expect_button(const Form& form2, Form2Control option, std::string_view caption,
                   Form2Control frame) {
    const ControlDesign& design = kForm2Design.controls[option];
    EXPECT_EQ(design.kind, ControlKind::OptionButton);
    EXPECT_EQ(design.container, frame);
    EXPECT_EQ(form2.text(option), caption);
}

TEST(OptionTables, EachStyleIsItsButtonInDrawStyle) {
    EXPECT_EQ(kForm2Design.controls[Frame1].caption, "Draw Style");
    std::vector<Form2Control> buttons;
    for (const DrawStyleRow& row : kDrawStyles) {
        SCOPED_TRACE(std::string(row.caption));
        buttons.push_back(row.option);
        Form2ForTest dialog;
        expect_button(dialog.form(), row.option, row.caption, Frame1);
        select(dialog.form(), row.style);
        EXPECT_EQ(selected_style(dialog.form()), row.style);
        EXPECT_TRUE(is_selected(dialog.form(), row.style));
        EXPECT_EQ(selected(dialog.form(), kStyleGroup), std::vector<Form2Control>{row.option});
    }
    EXPECT_EQ(buttons, std::vector<Form2Control>(kStyleGroup.begin(), kStyleGroup.end()));
}

TEST(OptionTables, EachSchemeIsItsButtonInColors) {
    EXPECT_EQ(kForm2Design.controls[Frame2].caption, "Colors");
    std::vector<Form2Control> buttons;
    for (const ColorSchemeRow& row : kColorSchemes) {
        SCOPED_TRACE(std::string(row.caption));
        buttons.push_back(row.option);
        Form2ForTest dialog;
        expect_button(dialog.form(), row.option, row.caption, Frame2);
        select(dialog.form(), row.scheme);
        EXPECT_EQ(selected_scheme(dialog.form()), row.scheme);
        EXPECT_TRUE(is_selected(dialog.form(), row.scheme));
        EXPECT_EQ(selected(dialog.form(), kSchemeGroup), std::vector<Form2Control>{row.option});
    }
    EXPECT_EQ(buttons, std::vector<Form2Control>(kSchemeGroup.begin(), kSchemeGroup.end()));
}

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

// A fresh dialog: Lines and Millions of Colors, density 50, no check box ticked.
TEST(OptionTables, ReadersSeeTheDesignedValuesAndFollowTheControls) {
    Form2ForTest dialog;
    Form& form2 = dialog.form();
    EXPECT_EQ(selected_style(form2), DrawStyle::Lines);
    EXPECT_EQ(selected_scheme(form2), ColorScheme::MillionsOfColors);
    EXPECT_EQ(density(form2), 50);
    EXPECT_FALSE(automatic_change_ticked(form2));
    EXPECT_FALSE(snowflakes(form2));
    EXPECT_FALSE(trees(form2));

    // Grey (2) counts for the extras but is no tick for the automatic change.
    for (const Form2Control check : {Check1, Check2, Check3}) form2.set_value(check, 2);
    EXPECT_FALSE(automatic_change_ticked(form2));
    EXPECT_TRUE(snowflakes(form2));
    EXPECT_TRUE(trees(form2));
    tick_automatic_change(form2);
    EXPECT_TRUE(automatic_change_ticked(form2));
    set_snowflakes(form2, false);
    set_trees(form2, false);
    EXPECT_FALSE(snowflakes(form2));
    EXPECT_FALSE(trees(form2));

    EXPECT_TRUE(set_density(form2, 100));
    EXPECT_FALSE(set_density(form2, 101));
    EXPECT_FALSE(set_density(form2, -1));
    EXPECT_EQ(density(form2), 100) << "the scroll bar keeps its value";

    for (const Form2Control option : kStyleGroup) form2.set_value(option, 0);
    EXPECT_EQ(selected_style(form2), std::nullopt);
}

}  // namespace
}  // namespace corvane
