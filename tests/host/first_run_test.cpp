// The first run, where the settings live, and the information screen over the saver.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "about/frm_about_design.h"
#include "about/information_screen.h"
#include "settings/properties_dialog.h"
#include "support/sim_fixture.h"

namespace corvane {
namespace {

using Ending = sim::Ending;

class FirstRun : public testing::SimFixture {
protected:
    FirstRun() {
        layer->args = "/s";
        layer->frame_limit = 20;
        close_information_screen_when_shown();
    }
    // The first run's modal screen gets its OK from the first yield of its own loop.
    void close_information_screen_when_shown() {
        layer->at(1, sim::PressButton{"frmAbout", frm_about::cmdOK});
    }
    bool settings_in_program_folder() const {
        return std::filesystem::exists(program_file("fhkoyknr.iqn"));
    }
};

TEST_F(FirstRun, ShowsTheInformationScreenThenSavesTheDefaults) {
    const struct {
        CalendarDate date;
        const char* saved;
    } cases[] = {{{6, 15}, " 4145 \r\n 50 \r\n"}, {{12, 24}, " 4145 \r\n 1981 \r\n 50 \r\n"}};
    for (const auto& c : cases) {
        std::filesystem::remove(program_file("fhkoyknr.iqn"));
        new_layer();
        layer->date = c.date;
        layer->frame_limit = 20;
        close_information_screen_when_shown();
        EXPECT_EQ(run_program(), Ending::FrameLimit);
        ASSERT_FALSE(layer->shown_forms.empty());
        EXPECT_EQ(layer->shown_forms.front(), "frmAbout");
        EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), c.saved);
        EXPECT_FALSE(layer->showing("Form2")) << "the save hides the dialog";
    }
}

TEST_F(FirstRun, TheSecondStartShowsNoInformationScreen) {
    run_program();
    new_layer();
    layer->frame_limit = 20;
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_TRUE(layer->shown_forms.empty());
}

TEST_F(FirstRun, InDialogModeTheInformationScreenComesFirstThenTheDialog) {
    layer->args = "/c";
    layer->at(2, sim::PressButton{"Form2", OKButton});
    EXPECT_EQ(run_program(), Ending::Ended);
    EXPECT_EQ(layer->shown_forms, (std::vector<std::string>{"frmAbout", "Form2"}));
    EXPECT_TRUE(settings_in_program_folder());
}

// The system shows the preview whenever the user looks at the screensaver in its list: no
// information screen pops up over the desktop there, and no file is written, so the first
// run still comes with the first full screen or dialog.
TEST_F(FirstRun, APreviewIsNoFirstRun) {
    layer->args = "/p 77";
    layer->windows[77] = {0, 0, 152, 112};
    layer->frame_limit = 6000;  // past the preview's time limit
    layer->at(1, sim::PressButton{"frmAbout", frm_about::cmdOK});
    EXPECT_EQ(run_program(), Ending::Ended);
    EXPECT_TRUE(layer->shown_forms.empty());
    EXPECT_FALSE(settings_in_program_folder());
    EXPECT_FALSE(std::filesystem::exists(user_file("fhkoyknr.iqn")));
    EXPECT_FALSE(layer->copies.empty()) << "the preview drew with the initial settings";

    new_layer();
    layer->args = "/s";
    layer->frame_limit = 20;
    close_information_screen_when_shown();
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_EQ(layer->shown_forms, std::vector<std::string>{"frmAbout"});
    EXPECT_TRUE(settings_in_program_folder());
}

// The first run's screen is shown by the properties dialog, dressed for the season that
// the start-up routine worked out.
TEST_F(FirstRun, TheScreenIsDressedForTheSeason) {
    const struct {
        CalendarDate date;
        const char* version;
    } cases[] = {{{6, 15}, "Version 1.5.30"},
                 {{12, 1}, "Version 1.5.30 - Holiday Edition"},
                 {{12, 26}, "Version 1.5.30"}};
    for (const auto& c : cases) {
        std::filesystem::remove(program_file("fhkoyknr.iqn"));
        new_layer();
        layer->date = c.date;
        layer->frame_limit = 5;
        close_information_screen_when_shown();
        EXPECT_EQ(run_program(), Ending::FrameLimit);
        const Form* frmAbout = layer->form("frmAbout");
        ASSERT_NE(frmAbout, nullptr);
        EXPECT_EQ(frmAbout->text(frm_about::lblVersion), c.version)
            << c.date.month << "/" << c.date.day;
    }
}

// A run that goes on from one season into the other (the start-up routine works the
// season out again at a random restart) writes the file by the season of the moment,
// which is how the next start will read it.
TEST_F(FirstRun, OkWritesTheHolidayLineByTheSeasonOfTheMoment) {
    put_program_file("fhkoyknr.iqn", " 4145 \r\n 26 \r\n 60 \r\n");  // snowflakes
    InformationScreen information_screen(*layer, *layer, *layer);
    Settings settings;
    PropertiesDialog form2(layer.get(), layer.get(), &information_screen, settings);
    form2.set_holiday_season(true);
    EXPECT_EQ(form2.load_if_needed().density, 60);
    EXPECT_TRUE(form2.load_if_needed().snowflakes);
    EXPECT_EQ(&form2.load_if_needed(), &settings) << "the dialog shows the settings it is given";

    form2.set_holiday_season(false);  // 26 December
    form2.save_and_hide();
    EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), " 4145 \r\n 60 \r\n");
    form2.set_holiday_season(true);  // 1 December
    form2.save_and_hide();
    EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), " 4145 \r\n 26 \r\n 60 \r\n");
    EXPECT_TRUE(layer->shown_forms.empty()) << "a file was there: no first run";
}

TEST_F(FirstRun, AReadOnlyProgramFolderKeepsTheSettingsWithTheUser) {
    layer->program_folder_writable = false;
    run_program();
    EXPECT_FALSE(settings_in_program_folder());
    EXPECT_EQ(contents(user_file("fhkoyknr.iqn")), " 4145 \r\n 50 \r\n");

    new_layer();
    layer->program_folder_writable = false;
    layer->frame_limit = 20;
    run_program();
    EXPECT_TRUE(layer->shown_forms.empty()) << "the screen shows once per user";
}

TEST_F(FirstRun, TheUsersCopyWinsOverAStaleOneInTheProgramFolder) {
    put_program_file("fhkoyknr.iqn", " 4145 \r\n 50 \r\n");
    std::filesystem::create_directories(user_file(""));
    std::ofstream(user_file("fhkoyknr.iqn"), std::ios::binary) << " 4195 \r\n 50 \r\n";  // Webs
    layer->frame_limit = 1;
    run_program();
    EXPECT_EQ(form1->properties().load_if_needed().style, DrawStyle::Webs);
}

TEST_F(FirstRun, DamagedSettingsStartCleanlyAndOkWritesACleanFile) {
    const std::string damaged[] = {
        "",
        std::string("\0\xff\x01garbage", 11),
        "not a number\r\nnor this\r\n",
        " 99999999999999999999 \r\n 50 \r\n",
        std::string(4 << 20, '7'),
    };
    for (const auto& bytes : damaged) {
        new_layer();
        put_program_file("fhkoyknr.iqn", bytes);
        layer->frame_limit = 10;
        layer->at(2, sim::KeyDown{Key::Space});
        layer->at(3, sim::PressButton{"Form2", OKButton});
        EXPECT_EQ(run_program(), Ending::FrameLimit);
        const std::string saved = contents(program_file("fhkoyknr.iqn"));
        EXPECT_LT(saved.size(), 40u);
        EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
    }
}

TEST_F(FirstRun, AFolderInPlaceOfTheSettingsFileCountsAsNoFile) {
    std::filesystem::create_directories(program_file("fhkoyknr.iqn"));
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_EQ(layer->shown_forms.front(), "frmAbout");
    EXPECT_EQ(contents(user_file("fhkoyknr.iqn")), " 4145 \r\n 50 \r\n")
        << "the folder blocks the program folder, so the user's copy takes the settings";
    for (const auto& entry : std::filesystem::directory_iterator(program_file("")))
        EXPECT_NE(entry.path().extension(), ".tmp") << "the failed write left nothing behind";
}

// A save cut short by a kill leaves the file's temporary copy; the next save of that file
// replaces it, while the settings and everything else in the folder stay as they were.
TEST_F(FirstRun, TheNextSaveReplacesATemporaryFileLeftByAKilledOne) {
    const std::string webs = " 4195 \r\n 50 \r\n";
    put_program_file("fhkoyknr.iqn", webs);
    put_program_file("fhkoyknr.iqn.tmp", " 41");  // half written when the process died
    put_program_file("black.box.tmp", "");
    const std::map<std::string, std::string> foreign = {
        {"fhkoyknr.iqn.4242.tmp", "another program's"},
        {"notes.tmp", "the user's"},
        {"fhkoyknr.iqn.bak", " 4145 \r\n 50 \r\n"},
    };
    for (const auto& [name, bytes] : foreign) put_program_file(name, bytes);

    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_TRUE(layer->shown_forms.empty()) << "the settings file was read, not the leftover";
    EXPECT_EQ(form1->properties().load_if_needed().style, DrawStyle::Webs);
    EXPECT_TRUE(std::filesystem::exists(program_file("black.box")));
    EXPECT_FALSE(std::filesystem::exists(program_file("black.box.tmp")));

    new_layer();
    layer->args = "/c";
    layer->at(1, sim::PressButton{"Form2", OKButton});
    EXPECT_EQ(run_program(), Ending::Ended);
    EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), webs);
    EXPECT_FALSE(std::filesystem::exists(program_file("fhkoyknr.iqn.tmp")));
    for (const auto& [name, bytes] : foreign)
        EXPECT_EQ(contents(program_file(name)), bytes) << name << " is not ours";
}

TEST_F(FirstRun, AFolderNamedLikeTheTemporaryFileIsNotOurs) {
    std::filesystem::create_directories(program_file("fhkoyknr.iqn.tmp"));
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_TRUE(std::filesystem::is_directory(program_file("fhkoyknr.iqn.tmp")));
    EXPECT_EQ(contents(user_file("fhkoyknr.iqn")), " 4145 \r\n 50 \r\n")
        << "the program folder could not take the save, so the user's copy does";
}

TEST_F(FirstRun, F1ShowsTheInformationScreenOverTheRunningSaver) {
    put_default_settings();
    layer->frame_limit = 50;
    layer->at(3, sim::KeyDown{Key::F1});
    layer->at(4, sim::MouseMove{10, 10});
    layer->at(5, sim::MouseMove{200, 300});
    EXPECT_EQ(run_program(), Ending::FrameLimit) << "neither F1 nor moves under the screen end it";
    EXPECT_TRUE(layer->showing("frmAbout"));

    new_layer();
    layer->frame_limit = 50;
    layer->at(3, sim::KeyDown{Key::F1});
    layer->at(4, sim::PressButton{"frmAbout", frm_about::cmdOK});
    EXPECT_EQ(run_program(), Ending::FrameLimit) << "closing it returns to the animation";
    EXPECT_FALSE(layer->showing("frmAbout"));
}

}  // namespace
}  // namespace corvane
