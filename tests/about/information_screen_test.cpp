/*
 * Tests the information screen on the simulated machine: each test shows it as modeless or modal
 * with a season flag, then reads the shown form's captions, texts, colours and boldness back
 * through the layer and compares them with the design table or the holiday dressing. Button
 * presses and window closes reach the screen only through deliver, which queues the event for the
 * next yield, so a check after deliver sees the screen after its handler ran. The last test checks
 * the design table itself, without loading any screen.
 */
#include "about/information_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "about/about_fixture.h"
#include "about/frm_about_design.h"

namespace corvane {
namespace {

using namespace frm_about;
using testing::AboutFixture;

// A colour the form carries as given rather than one taken from the system palette; the holiday
// constants below are built this way so that their fixed part can be compared with what the form
// shows.
constexpr ControlColor fixed(ColorRef color) {
    return {ColorSource::Fixed, color};
}
const ControlColor kHolidayBackground = fixed(rgb(0, 64, 48));
const ControlColor kHolidayText = fixed(rgb(255, 32, 16));
const ControlColor kHolidayPanel = fixed(rgb(255, 208, 64));
// The labels the holiday dressing turns bold, red and transparent-backed; the title and the link
// label are left out because they keep their design colours.
constexpr Control kDressedTexts[] = {lblVersion, lblDisclaimer, Label2, Label3, Label4};

class InformationScreenTest : public AboutFixture {
protected:
    // Looks the screen up by its design name in the simulated layer and records a failure when the
    // layer has no form by that name.
    Form& shown_form() {
        Form* form = layer->form("frmAbout");
        EXPECT_NE(form, nullptr);
        return *form;
    }
    // The design row of a control, indexed by the control's number, which is its row in the table.
    const ControlDesign& design(Control control) { return kFrmAboutDesign.controls[control]; }

    bool holiday_season = false;
    // The simulated layer is passed for all three of the screen's services; this member is built
    // after the fixture's constructor has made the layer, so the dereference finds it.
    InformationScreen screen{*layer, *layer, *layer};
};

TEST_F(InformationScreenTest, OutOfSeasonShowsTheDesign) {
    screen.show_modeless(holiday_season);
    Form& form = shown_form();
    EXPECT_EQ(form.caption(), "About Corvane Vuzi");
    EXPECT_EQ(form.text(lblTitle), "Corvane Vuzi");
    EXPECT_EQ(form.text(lblVersion), "Version 1.5.30");
    EXPECT_EQ(form.window_back().source, ColorSource::System);
    // Out of season every control must look as its design row says: text colour source and fixed
    // value, back colour source and boldness, checked row by row.
    for (int control = 0; control < kControlCount; ++control) {
        SCOPED_TRACE(design(Control(control)).name);
        const Form::Look& look = form.look(control);
        EXPECT_EQ(look.text.source, design(Control(control)).text_color.source);
        EXPECT_EQ(look.text.fixed, design(Control(control)).text_color.fixed);
        EXPECT_EQ(look.back.source, design(Control(control)).back_color.source);
        EXPECT_EQ(look.bold, design(Control(control)).font.bold);
    }
}

TEST_F(InformationScreenTest, HolidaySeasonDressesTheScreen) {
    holiday_season = true;
    screen.show_modeless(holiday_season);
    Form& form = shown_form();
    EXPECT_EQ(form.caption(), "About Corvane Vuzi");
    EXPECT_EQ(form.text(lblTitle), "Corvane Vuzi");
    EXPECT_EQ(form.text(lblVersion), "Version 1.5.30 - Holiday Edition");

    // In season the window and both frames share one fixed background colour instead of the system
    // one.
    EXPECT_EQ(form.window_back().source, ColorSource::Fixed);
    EXPECT_EQ(form.window_back().fixed, kHolidayBackground.fixed);
    for (const Control frame : {Frame1, Frame2}) {
        EXPECT_EQ(form.look(frame).back.source, ColorSource::Fixed);
        EXPECT_EQ(form.look(frame).back.fixed, kHolidayBackground.fixed);
    }
    // Label5 alone keeps a system text source while its back becomes the fixed panel colour.
    EXPECT_EQ(form.look(Label5).back.fixed, kHolidayPanel.fixed);
    EXPECT_EQ(form.look(Label5).text.source, ColorSource::TooltipText);
    for (const Control label : kDressedTexts) {
        SCOPED_TRACE(design(label).name);
        EXPECT_EQ(form.look(label).text.source, ColorSource::Fixed);
        EXPECT_EQ(form.look(label).text.fixed, kHolidayText.fixed);
        EXPECT_TRUE(form.look(label).bold);
        EXPECT_EQ(form.look(label).back.source, ColorSource::Transparent);
    }
    // The title and the link keep their own colours.
    for (const Control kept : {lblTitle, Label1}) {
        EXPECT_EQ(form.look(kept).text.fixed, design(kept).text_color.fixed);
        EXPECT_EQ(form.look(kept).back.source, ColorSource::Transparent);
    }
}

// Each load starts afresh, so the dressing follows the season of the moment of loading.
TEST_F(InformationScreenTest, ReloadFollowsTheSeason) {
    holiday_season = true;
    screen.show_modeless(holiday_season);
    // OK unloads the screen, so the next show below loads it afresh with the flag given then.
    deliver(sim::PressButton{"frmAbout", cmdOK});
    holiday_season = false;
    screen.show_modeless(holiday_season);
    Form& form = shown_form();
    EXPECT_EQ(form.text(lblVersion), "Version 1.5.30");
    EXPECT_EQ(form.window_back().source, ColorSource::System);
    EXPECT_FALSE(form.look(Label2).bold);
    EXPECT_EQ(form.look(Label5).back.source, ColorSource::TooltipBackground);
}

// OK (Enter and Esc too) and the window frame unload: the next showing loads again.
TEST_F(InformationScreenTest, OkAndCloseUnload) {
    // Both ways of closing go through the same checks; each round ends with OK so the next round
    // starts from an unloaded screen.
    const std::vector<std::pair<const char*, sim::Event>> ways = {
        {"OK", sim::PressButton{"frmAbout", cmdOK}},
        {"frame", sim::CloseWindow{"frmAbout"}},
    };
    for (const auto& [name, event] : ways) {
        SCOPED_TRACE(name);
        holiday_season = true;
        screen.show_modeless(holiday_season);
        deliver(event);
        EXPECT_FALSE(layer->showing("frmAbout"));
        holiday_season = false;
        // On an unloaded screen the visibility query loads it with the season passed here, so the
        // version line afterwards must be the plain one.
        EXPECT_FALSE(screen.is_visible(holiday_season));  // loads again, out of season now
        screen.show_modeless(holiday_season);
        EXPECT_EQ(shown_form().text(lblVersion), "Version 1.5.30");
        deliver(sim::PressButton{"frmAbout", cmdOK});
    }
}

// Shown as modal it returns at once, showing, and the program waits; OK closes it.
TEST_F(InformationScreenTest, ModalShowingReturnsAtOnceAndOkClosesIt) {
    // Before any load the showing query is false and, unlike is_visible, takes no season.
    EXPECT_FALSE(screen.is_showing()) << "never loaded";
    screen.show_modal(holiday_season);
    EXPECT_TRUE(screen.is_showing());
    deliver(sim::PressButton{"frmAbout", cmdOK});
    EXPECT_FALSE(screen.is_showing());
    EXPECT_FALSE(layer->showing("frmAbout"));
    // Exactly one showing is recorded: the modal show opened the form once and OK opened nothing.
    EXPECT_EQ(layer->shown_forms, std::vector<std::string>{"frmAbout"});
}

TEST_F(InformationScreenTest, VisibilityQueryLoadsWithoutShowing) {
    holiday_season = true;
    // The visibility query loads the screen in season but neither shows it nor moves the pointer.
    EXPECT_FALSE(screen.is_visible(holiday_season));
    EXPECT_TRUE(layer->shown_forms.empty());
    EXPECT_TRUE(layer->cursor_moves.empty());
    // Already loaded, in season: showing now does not load again.
    holiday_season = false;
    // The screen is already loaded, so this show keeps the holiday dressing of that load although
    // the flag is now false.
    screen.show_modeless(holiday_season);
    EXPECT_EQ(shown_form().text(lblVersion), "Version 1.5.30 - Holiday Edition");
    EXPECT_TRUE(screen.is_visible(holiday_season));
}

TEST_F(InformationScreenTest, ShowingCentresThePointer) {
    screen.show_modeless(holiday_season);
    // The pointer goes to the centre of the 1024 by 768 screen: 1024 / 2 = 512 and 768 / 2 = 384.
    EXPECT_EQ(layer->cursor_moves, (std::vector<std::pair<int, int>>{{512, 384}}));
}

TEST_F(InformationScreenTest, SystemInfoButtonStartsTheTool) {
    // The registered path carries a counted NUL: 21 characters plus the NUL make the 22 bytes, and
    // the started program is named without it.
    layer->registry[{"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH"}] =
        RegistryValue{RegistryValue::Answer::Read, 1, std::string("C:\\Tools\\msinfo32.exe\0", 22)};
    screen.show_modeless(holiday_season);
    deliver(sim::PressButton{"frmAbout", cmdSysInfo});
    EXPECT_EQ(layer->started_programs, std::vector<std::string>{"C:\\Tools\\msinfo32.exe"});
    // Starting the tool leaves the screen showing.
    EXPECT_TRUE(layer->showing("frmAbout"));
}

// The table as a window builder needs it: rows in tab order, every shown control inside
// its container and the client area, the two hidden ones out of sight.
TEST(FrmAboutDesign, ShownControlsFitAndHiddenOnesLieOutside) {
    const FormDesign& design = kFrmAboutDesign;
    ASSERT_EQ(design.controls.size(), std::size_t{kControlCount});
    for (int row = 0; row < kControlCount; ++row) {
        const ControlDesign& c = design.controls[row];
        SCOPED_TRACE(c.name);
        // Each row's tab index equals its row number, so the rows are in tab order.
        EXPECT_EQ(c.tab_index, row);
        int width = design.client_width_twips, height = design.client_height_twips;
        int left = c.rect.left, top = c.rect.top;
        // A control inside a frame is measured against the frame's size, its left and top being
        // taken within the frame; any other control against the form's client area in twips.
        if (c.container != kNoContainer) {
            const ControlDesign& frame = design.controls[c.container];
            ASSERT_EQ(frame.kind, ControlKind::Frame);
            width = frame.rect.width;
            height = frame.rect.height;
        }
        const bool inside =
            left >= 0 && top >= 0 && left + c.rect.width <= width && top + c.rect.height <= height;
        // A control counts as inside only when all four edges fit, and it must be inside exactly
        // when it is not hidden, so a hidden control lying partly inside fails as well.
        EXPECT_EQ(inside, !c.hidden);
    }
}

}  // namespace
}  // namespace corvane
