// The properties dialog's controls against the settings: each row of the style and scheme
// tables is its option button, showing the row's caption in its group's frame; each
// check box and the scroll bar is its setting, with grey check boxes read as the program
// always has.
#include "settings/dialog_binding.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "settings/automatic_change.h"
#include "settings/dialog_controls.h"
#include "settings/form2_design.h"
#include "settings/settings_file.h"
#include "settings/settings_print.h"

namespace corvane {
namespace {

constexpr std::array kStyleGroup = {Option1, Option2, Option3, Option4, Option5};
constexpr std::array kSchemeGroup = {Option6,  Option7,  Option8,  Option9,  Option10, Option11,
                                     Option12, Option13, Option14, Option15, Option16, Option17};
constexpr int kGrey = 2;

using Controls = testing::DialogControls;

// The dialog's controls with each option button a group of its own, so that a test can
// select several options of one group at once, which the dialog never allows.
class IndependentOptions final : private FormEvents {
public:
    explicit IndependentOptions(std::initializer_list<Form2Control> selected) {
        for (std::size_t row = 0; row < rows_.size(); ++row) {
            if (rows_[row].kind == ControlKind::OptionButton)
                form.set_value(static_cast<int>(row), 0);
        }
        for (const Form2Control option : selected) form.select(option);
    }

private:
    using Rows = std::array<ControlDesign, kForm2ControlCount>;
    static Rows independent_options() {
        Rows rows;
        for (std::size_t row = 0; row < rows.size(); ++row) {
            rows[row] = kForm2Design.controls[row];
            if (rows[row].kind == ControlKind::OptionButton)
                rows[row].container = static_cast<int>(row);
        }
        return rows;
    }
    void button_clicked(int) override {}
    void activated() override {}
    void closed_by_user() override {}

    Rows rows_ = independent_options();
    FormDesign design_ = {kForm2Design.name, kForm2Design.caption, kForm2Design.client_width_twips,
                          kForm2Design.client_height_twips, rows_};

public:
    Form form{design_, *this};
};

// Takes every draw as one that fires.
struct AlwaysFires {
    float next() { return 0.0f; }
};

template <std::size_t N>
std::vector<Form2Control> selected(const Form& form, const std::array<Form2Control, N>& group) {
    std::vector<Form2Control> result;
    for (Form2Control option : group) {
        if (form.is_selected(option)) result.push_back(option);
    }
    return result;
}

Settings read(const Form& form2, Settings settings = {}) {
    read_controls(form2, settings);
    return settings;
}

// The button as the dialog shows it.
void expect_button(const Form& form2, Form2Control option, std::string_view caption,
                   Form2Control frame) {
    const ControlDesign& design = kForm2Design.controls[option];
    EXPECT_EQ(design.kind, ControlKind::OptionButton);
    EXPECT_EQ(design.container, frame);
    EXPECT_EQ(form2.text(option), caption);
}

TEST(DialogBinding, EachStyleIsItsButtonInDrawStyle) {
    EXPECT_EQ(kForm2Design.controls[Frame1].caption, "Draw Style");
    std::vector<Form2Control> buttons;
    for (const DrawStyleRow& row : kDrawStyles) {
        SCOPED_TRACE(std::string(caption_of(row)));
        buttons.push_back(row.option);
        Controls shown;
        expect_button(shown.form, row.option, caption_of(row), Frame1);
        show_in_controls({.style = row.style}, shown.form);
        EXPECT_EQ(selected(shown.form, kStyleGroup), std::vector<Form2Control>{row.option});

        Controls clicked;
        clicked.form.select(row.option);
        EXPECT_EQ(read(clicked.form).style, row.style);
    }
    EXPECT_EQ(buttons, std::vector<Form2Control>(kStyleGroup.begin(), kStyleGroup.end()));
}

TEST(DialogBinding, EachSchemeIsItsButtonInColors) {
    EXPECT_EQ(kForm2Design.controls[Frame2].caption, "Colors");
    std::vector<Form2Control> buttons;
    for (const ColorSchemeRow& row : kColorSchemes) {
        SCOPED_TRACE(std::string(caption_of(row)));
        buttons.push_back(row.option);
        Controls shown;
        expect_button(shown.form, row.option, caption_of(row), Frame2);
        show_in_controls({.scheme = row.scheme}, shown.form);
        EXPECT_EQ(selected(shown.form, kSchemeGroup), std::vector<Form2Control>{row.option});

        Controls clicked;
        clicked.form.select(row.option);
        EXPECT_EQ(read(clicked.form).scheme, row.scheme);
    }
    EXPECT_EQ(buttons, std::vector<Form2Control>(kSchemeGroup.begin(), kSchemeGroup.end()));
}

// A fresh dialog shows the first run's settings: Lines and Millions of Colors, density
// 50, no check box ticked.
TEST(DialogBinding, TheDesignedValuesAreTheFirstRunsSettings) {
    Controls fresh;
    EXPECT_EQ(read(fresh.form, {DrawStyle::Webs, ColorScheme::Greens, true, true, true, 7}),
              Settings{});
    Controls shown;
    show_in_controls(Settings{}, shown.form);
    for (int control = 0; control < kForm2ControlCount; ++control)
        EXPECT_EQ(shown.form.value(control), fresh.form.value(control))
            << kForm2Design.controls[control].name;
}

TEST(DialogBinding, EveryControlIsItsSetting) {
    Controls controls;
    Form& form2 = controls.form;
    form2.set_value(Check1, 1);
    EXPECT_TRUE(read(form2).automatic_change);
    form2.set_value(Check2, 1);
    EXPECT_TRUE(read(form2).snowflakes);
    form2.set_value(Check3, 1);
    EXPECT_TRUE(read(form2).trees);
    EXPECT_TRUE(form2.set_value(HScroll1, 100));
    EXPECT_FALSE(form2.set_value(HScroll1, 101));
    EXPECT_FALSE(form2.set_value(HScroll1, -1));
    EXPECT_EQ(read(form2).density, 100) << "the scroll bar keeps its value";

    const Settings all = {DrawStyle::Crosshatch, ColorScheme::Underwater, true, true, true, 13};
    show_in_controls(all, form2);
    EXPECT_EQ(read(form2), all);
    show_in_controls(Settings{}, form2);
    EXPECT_EQ(read(form2, all), Settings{});
}

// The speed's scroll bar moves in steps, with its caption beside it. A speed between two
// steps (from the settings file) shows at the slower one and stays until the bar leaves
// that step; moving the bar sets the step's speed.
TEST(DialogBinding, TheSpeedBarShowsTheStepAndTheCaptionTheSpeed) {
    constexpr int kUnmoved = -1;  // another control changes; the bar stays
    constexpr int kEnd = kSpeedStepCount - 1;
    struct Case {
        const char* what;
        int speed;  // before
        int step;   // shown
        const char* caption;
        int moved_to;  // the bar, or kUnmoved
        int read;      // the speed then
    };
    const Case cases[] = {
        {"Classic", kClassicSpeed, 6, "Speed: Classic", kUnmoved, kClassicSpeed},
        {"Home from Classic", kClassicSpeed, 6, "Speed: Classic", 0, 100},
        {"the slowest step", 100, 0, "Speed: 100/s", kUnmoved, 100},
        {"one step on from the slowest", 100, 0, "Speed: 100/s", 1, 150},
        {"150", 150, 1, "Speed: 150/s", kUnmoved, 150},
        {"2500 from the file stays", 2500, 8, "Speed: 2500/s", kUnmoved, 2500},
        {"2500, one step faster", 2500, 8, "Speed: 2500/s", 9, 3000},
        {"2500, one step slower", 2500, 8, "Speed: 2500/s", 7, 1500},
        {"7000 from the file, one step faster", 7000, 11, "Speed: 7000/s", 12, 10000},
        {"10000", 10000, 12, "Speed: 10000/s", kUnmoved, 10000},
        {"End from 10000", 10000, 12, "Speed: 10000/s", kEnd, kUnlimitedSpeed},
        {"Unlimited", kUnlimitedSpeed, kEnd, "Speed: Unlimited", kUnmoved, kUnlimitedSpeed},
        {"one step slower than Unlimited", kUnlimitedSpeed, kEnd, "Speed: Unlimited", 12, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(speed_step(c.speed), c.step);
        EXPECT_EQ(speed_caption(c.speed), c.caption);
        Controls controls;
        Form& form2 = controls.form;
        const Settings shown = {.density = 70, .speed = c.speed};
        show_in_controls(shown, form2);
        EXPECT_EQ(form2.value(HScroll2), c.step);
        EXPECT_EQ(form2.text(Label2), c.caption);
        EXPECT_EQ(read(form2, shown), shown) << "shown as it is, read as it is";

        if (c.moved_to == kUnmoved) {
            form2.set_value(HScroll1, 30);
        } else {
            ASSERT_TRUE(form2.set_value(HScroll2, c.moved_to));
        }
        const Settings now = read(form2, shown);
        EXPECT_EQ(now.speed, c.read);
        show_in_controls(now, form2);
        EXPECT_EQ(form2.text(Label2), speed_caption(c.read));
    }
}

// Only the dialog's own designs leave a group without a selected option; the setting
// then stays as it was.
TEST(DialogBinding, AGroupWithNothingSelectedKeepsTheSetting) {
    Controls controls;
    for (const Form2Control option : kStyleGroup) controls.form.set_value(option, 0);
    for (const Form2Control option : kSchemeGroup) controls.form.set_value(option, 0);
    const Settings before = {.style = DrawStyle::Webs, .scheme = ColorScheme::Greens};
    EXPECT_EQ(read(controls.form, before), before);
}

// Several options of a group selected: the first in table order is read; none selected
// keeps the setting (here Ellipses, which has no figure).
TEST(DialogBinding, ReadsTheFirstSelectedOptionOfAGroup) {
    struct Case {
        const char* what;
        std::initializer_list<Form2Control> selected;
        DrawStyle style;
        ColorScheme scheme;
    };
    const Case cases[] = {
        {"Lines before Crosshatch", {Option3, Option1}, DrawStyle::Lines, ColorScheme::Greens},
        {"Lines before all",
         {Option4, Option3, Option2, Option1},
         DrawStyle::Lines,
         ColorScheme::Greens},
        {"Boxes before Webs", {Option4, Option2}, DrawStyle::Boxes, ColorScheme::Greens},
        {"Crosshatch before Webs", {Option4, Option3}, DrawStyle::Crosshatch, ColorScheme::Greens},
        {"Webs before Ellipses", {Option5, Option4}, DrawStyle::Webs, ColorScheme::Greens},
        {"none selected", {}, DrawStyle::Ellipses, ColorScheme::Greens},
        {"only a colour scheme", {Option8}, DrawStyle::Ellipses, ColorScheme::WebSafe},
        {"Web Safe before Starburst",
         {Option10, Option8},
         DrawStyle::Ellipses,
         ColorScheme::WebSafe},
    };
    for (const Case& c : cases) {
        const IndependentOptions controls(c.selected);
        const Settings got =
            read(controls.form, {.style = DrawStyle::Ellipses, .scheme = ColorScheme::Greens});
        EXPECT_EQ(got.style, c.style) << c.what;
        EXPECT_EQ(got.scheme, c.scheme) << c.what;
    }
}

// Grey (2) counts for the extras but is no tick for the automatic change: so it is read,
// and so the settings file stores it. Showing settings leaves a grey box that already
// shows its setting as it is.
TEST(DialogBinding, GreyCheckBoxes) {
    struct Case {
        const char* what;
        Form2Control box;
        bool season;
        std::string bytes;
    };
    const Case cases[] = {
        {"grey automatic change is not stored", Check1, false, " 4145 \r\n 50 \r\n"},
        {"grey snowflakes count as on", Check2, true, " 4145 \r\n 26 \r\n 50 \r\n"},
        {"grey trees count as on", Check3, true, " 4145 \r\n 6 \r\n 50 \r\n"},
    };
    for (const Case& c : cases) {
        Controls controls;
        Form& form2 = controls.form;
        form2.set_value(c.box, kGrey);
        const Settings settings = read(form2, {.automatic_change = true});
        EXPECT_EQ(settings_file_text(settings, c.season), c.bytes) << c.what;
        Settings changing = settings;
        AlwaysFires fires;
        EXPECT_FALSE(automatic_change(changing, fires) || changing != settings)
            << c.what << ": the automatic change does not run";

        show_in_controls(settings, form2);
        EXPECT_EQ(form2.value(c.box), kGrey) << c.what << ": shown as it is";
        Settings changed = settings;
        changed.automatic_change = !changed.automatic_change;
        changed.snowflakes = !changed.snowflakes;
        changed.trees = !changed.trees;
        show_in_controls(changed, form2);
        EXPECT_EQ(read(form2), changed) << c.what << ": a changed setting shows plainly";
        EXPECT_NE(form2.value(c.box), kGrey) << c.what;
    }
}

// A settings file read over settings taken from grey boxes: a setting the file turns off,
// or the automatic change it turns on, shows plainly; a grey box whose setting stays on
// stays grey.
TEST(DialogBinding, GreyBoxesAfterASettingsFile) {
    struct Case {
        const char* what;
        std::string text;
        bool season;
        std::array<int, 3> boxes;  // Check1, Check2, Check3
    };
    const Case cases[] = {
        {"out of season the extras stay grey", " 4145 \r\n 50 \r\n", false, {kGrey, kGrey, kGrey}},
        {"in season the holiday line settles them",
         " 4145 \r\n 26 \r\n 50 \r\n",
         true,
         {kGrey, kGrey, 0}},
        {"a flagged code ticks the automatic change",
         " 195937825 \r\n 100 \r\n",
         false,
         {1, kGrey, kGrey}},
    };
    for (const Case& c : cases) {
        Controls controls;
        Form& form2 = controls.form;
        for (const Form2Control box : {Check1, Check2, Check3}) form2.set_value(box, kGrey);
        Settings settings = read(form2);
        read_settings_file(c.text, settings, c.season);
        show_in_controls(settings, form2);
        EXPECT_EQ((std::array{form2.value(Check1), form2.value(Check2), form2.value(Check3)}),
                  c.boxes)
            << c.what;
    }
}

}  // namespace
}  // namespace corvane
