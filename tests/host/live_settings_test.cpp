// The live settings of the running screensaver: the properties dialog writes the user's
// changes into them at once and the animation follows; the automatic change shows in the
// open dialog; closing the dialog through its frame brings back the saved settings; grey
// check boxes; settings given on a command line in place of the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "render/draw_styles.h"
#include "settings/dialog_binding.h"
#include "settings/form2_design.h"
#include "settings/settings_file.h"
#include "settings/settings_print.h"
#include "support/sim_fixture.h"

namespace corvane {
namespace {

using Ending = sim::Ending;

bool same_pixels(const Image& a, const Image& b) {
    const auto count = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height());
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels(), a.pixels() + count, b.pixels());
}

class LiveSettings : public testing::SimFixture {
protected:
    LiveSettings() {
        layer->args = "/s";
        layer->frame_limit = 10;
    }
    // The screensaver form's settings as they stand; the dialog is loaded by then.
    const Settings& settings() {
        EXPECT_TRUE(form1->properties().is_loaded());
        return form1->properties().load_if_needed();
    }
    // What the dialog's controls show.
    Settings shown() {
        Settings shown;
        read_controls(form1->properties().form(), shown);
        return shown;
    }
    sim::Ending run_with(const Settings& given) {
        form1 = std::make_unique<ScreensaverForm>(layer->roles(), layer->args, given);
        layer->listen(*form1);
        return layer->run(*form1);
    }
};

// The frame after the user's click draws the figure of the new style over what was there.
TEST_F(LiveSettings, TheUsersChoiceIsDrawnFromTheNextFrame) {
    put_default_settings();  // Lines
    // Late enough for the colour to have drifted away from black.
    constexpr long kChoice = 400;
    layer->frame_limit = kChoice + 5;
    layer->at(kChoice - 1, sim::KeyDown{Key::Space});
    layer->at(kChoice, sim::SelectControl{"Form2", Option2});  // Boxes
    Image before, after;
    RenderState state;
    DrawStyle live = DrawStyle::Lines;
    layer->on_yield = [&](long yield) {
        if (yield == kChoice) {
            before = layer->surface();
            state = form1->state();
            live = settings().style;
        } else if (yield == kChoice + 1) {
            after = layer->surface();
        }
    };
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_EQ(live, DrawStyle::Boxes) << "the settings change with the click";
    ASSERT_FALSE(same_pixels(before, after)) << "the frame drew something";

    for (const DrawStyle style : {DrawStyle::Boxes, DrawStyle::Lines}) {
        Image want = before;
        LastFigure last;
        draw_figure(style, state, want, last);
        EXPECT_EQ(same_pixels(want, after), style == DrawStyle::Boxes) << caption_of(row_of(style));
    }
}

// A file that ticks the automatic change; the dialog stays open (or loaded, once the
// change's own save has hidden it) while thousands of frames run. After every frame its
// controls show the settings, and some changes come while it shows.
TEST_F(LiveSettings, AnAutomaticChangeShowsInTheOpenDialog) {
    put_program_file("fhkoyknr.iqn", settings_file_text({.automatic_change = true}, false));
    layer->frame_limit = 60000;
    layer->at(1, sim::KeyDown{Key::Space});
    int frames_out_of_step = 0, changes = 0, changes_while_showing = 0;
    Settings last;
    layer->on_yield = [&](long yield) {
        if (yield < 2) return;
        const Settings now = settings();
        if (shown() != now) ++frames_out_of_step;
        if (now != last) {
            ++changes;
            if (layer->showing("Form2")) ++changes_while_showing;
        }
        last = now;
    };
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_EQ(frames_out_of_step, 0);
    EXPECT_GE(changes_while_showing, 1) << changes << " changes in all";
}

// The user's unsaved choices are live until the dialog is closed through its frame; the
// next read of the settings loads the file again.
TEST_F(LiveSettings, ClosingTheDialogThroughItsFrameBringsBackTheSavedSettings) {
    const std::string saved = settings_file_text({.style = DrawStyle::Crosshatch}, false);
    put_program_file("fhkoyknr.iqn", saved);
    layer->at(1, sim::KeyDown{Key::Space});
    layer->at(2, sim::SelectControl{"Form2", Option4});      // Webs
    layer->at(3, sim::SelectControl{"Form2", HScroll1, 7});  // density
    layer->at(4, sim::CloseWindow{"Form2"});
    Settings live;
    layer->on_yield = [&](long yield) {
        if (yield == 3) live = settings();
    };
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_EQ(live, (Settings{.style = DrawStyle::Webs, .density = 7}));
    EXPECT_EQ(settings(), Settings{.style = DrawStyle::Crosshatch});
    EXPECT_EQ(shown(), Settings{.style = DrawStyle::Crosshatch});
    EXPECT_FALSE(layer->showing("Form2"));
    EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), saved) << "nothing was saved";
}

// Grey check boxes, as a backend may report them: the automatic change is off, the extras
// are on; OK saves them so, and the boxes stay grey.
TEST_F(LiveSettings, GreyCheckBoxesInTheOpenDialog) {
    constexpr int kGrey = 2;
    layer->date = {12, 10};
    put_program_file("fhkoyknr.iqn",
                     settings_file_text({.automatic_change = true, .trees = true}, true));
    layer->at(1, sim::KeyDown{Key::Space});
    layer->at(2, sim::SelectControl{"Form2", Check1, kGrey});
    layer->at(3, sim::SelectControl{"Form2", Check2, kGrey});
    layer->at(4, sim::SelectControl{"Form2", Check3, kGrey});
    layer->at(5, sim::PressButton{"Form2", OKButton});
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_EQ(settings(), (Settings{.snowflakes = true, .trees = true}));
    EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), " 4145 \r\n 1953 \r\n 50 \r\n");
    const Form& form2 = form1->properties().form();
    EXPECT_EQ(form2.value(Check1), kGrey);
    EXPECT_EQ(form2.value(Check2), kGrey);
    EXPECT_EQ(form2.value(Check3), kGrey);
}

// Settings given on a command line take the place of the settings file: no file is read
// or needed, there is no first run, and the extras act only in the holiday season, as
// they would through a file saved with these settings.
TEST_F(LiveSettings, GivenSettingsTakeThePlaceOfTheSettingsFile) {
    const Settings given = {DrawStyle::Crosshatch, ColorScheme::Underwater, true, true, false, 73};
    struct Case {
        const char* what;
        CalendarDate date;
        const char* file;  // nullptr: none
        bool extras;
    };
    const Case cases[] = {
        {"no file, out of season", {6, 15}, nullptr, false},
        {"no file, in season", {12, 25}, nullptr, true},
        {"another file, 26 December", {12, 26}, " 4195 \r\n 60 \r\n", false},
        {"another file, in season", {12, 1}, " 4195 \r\n 1953 \r\n 60 \r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(program_file("fhkoyknr.iqn"));
        new_layer();
        layer->args = "/s";
        layer->frame_limit = 5;
        layer->date = c.date;
        if (c.file) put_program_file("fhkoyknr.iqn", c.file);
        EXPECT_EQ(run_with(given), Ending::FrameLimit);
        Settings want = given;
        want.snowflakes = want.snowflakes && c.extras;
        EXPECT_EQ(settings(), want);
        EXPECT_TRUE(layer->shown_forms.empty()) << "no first-run screen";
        EXPECT_EQ(std::filesystem::exists(program_file("fhkoyknr.iqn")), c.file != nullptr);
        if (c.file) {
            EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), c.file) << "untouched";
        }
    }
}

}  // namespace
}  // namespace corvane
