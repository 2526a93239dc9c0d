// What ends the running screensaver and what does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "support/sim_fixture.h"

namespace corvane {
namespace {

using Ending = sim::Ending;

constexpr long kPlenty = 200;

class InputWatch : public testing::SimFixture {
protected:
    InputWatch() {
        layer->args = "/s";
        layer->frame_limit = kPlenty;
        put_default_settings();
    }
    // Runs with the events at consecutive frames; true when the saver ended by itself.
    bool ends_with(const std::vector<sim::Event>& events) {
        long frame = 1;
        for (const auto& e : events) layer->at(frame++, e);
        return run_program() == Ending::Ended;
    }
    bool activation_back_on() const {
        return !layer->activation_changes.empty() && layer->activation_changes.back();
    }
};

TEST_F(InputWatch, MouseMovesEndItOnlyWhenBothCoordinatesChange) {
    using M = sim::MouseMove;
    const struct {
        const char* what;
        std::vector<sim::Event> events;
        bool ends;
    } cases[] = {
        {"a first event only records", {M{300, 200}}, false},
        {"the same place again", {M{300, 200}, M{300, 200}, M{300, 200}}, false},
        {"straight left and right", {M{300, 200}, M{310, 200}, M{290, 200}}, false},
        {"straight up and down", {M{300, 200}, M{300, 250}, M{300, 10}}, false},
        {"one pixel diagonally", {M{300, 200}, M{301, 201}}, true},
        {"diagonally from the left edge", {M{0, 200}, M{1, 201}}, true},
        {"an L-shaped path stays", {M{300, 200}, M{310, 200}, M{310, 210}}, false},
        {"a fraction that rounds to the same", {M{300, 200}, M{300.25f, 200.25f}}, true},
        {"off the 16-bit range keeps the record", {M{300, 200}, M{40000, 200}}, false},
    };
    for (const auto& c : cases) {
        new_layer();
        layer->args = "/s";
        layer->frame_limit = kPlenty;
        EXPECT_EQ(ends_with(c.events), c.ends) << c.what;
        if (c.ends) {
            EXPECT_TRUE(activation_back_on()) << c.what;
        }
    }
}

// Random restarts between two movements (one in 10,000 frames) keep the first as the
// reference, so the diagonal second one ends the saver.
TEST_F(InputWatch, AMovementAfterRandomRestartsStillEndsIt) {
    constexpr long kLater = 60000;  // frames: restarts all but surely come in between
    layer->frame_limit = kLater + kPlenty;
    layer->at(1, sim::MouseMove{300, 200});
    layer->at(kLater, sim::MouseMove{320, 220});
    EXPECT_EQ(run_program(), Ending::Ended);
    EXPECT_GE(layer->yields, kLater);
    const auto switched_off =
        std::count(layer->activation_changes.begin(), layer->activation_changes.end(), false);
    EXPECT_GT(switched_off, 1) << "no restart came in between";
}

TEST_F(InputWatch, KeysOtherThanSpaceAndF1EndIt) {
    layer->args = "/s";
    layer->frame_limit = kPlenty;
    EXPECT_TRUE(ends_with({sim::KeyDown{Key::Other}}));
    EXPECT_TRUE(activation_back_on());
}

TEST_F(InputWatch, AButtonEndsIt) {
    EXPECT_TRUE(ends_with({sim::MouseDown{}}));
    EXPECT_TRUE(activation_back_on());
}

TEST_F(InputWatch, ClickEndsIt) {
    EXPECT_TRUE(ends_with({sim::Click{}}));
    EXPECT_TRUE(activation_back_on());
}

TEST_F(InputWatch, ClosingTheWindowFromOutsideEndsIt) {
    EXPECT_TRUE(ends_with({sim::CloseScreensaver{}}));
    EXPECT_TRUE(activation_back_on());
}

TEST_F(InputWatch, SpaceShowsThePropertiesAndMovesOverTheSaverDoNotEndIt) {
    using M = sim::MouseMove;
    EXPECT_FALSE(
        ends_with({M{300, 200}, sim::KeyDown{Key::Space}, M{10, 10}, M{400, 300}, M{20, 30}}));
    EXPECT_TRUE(layer->showing("Form2"));
    EXPECT_EQ(layer->cursor_moves.back(), (std::pair{320, 240}))
        << "the pointer goes to the centre";
}

TEST_F(InputWatch, AButtonPressedWhileThePropertiesShowEndsIt) {
    EXPECT_TRUE(ends_with({sim::KeyDown{Key::Space}, sim::MouseDown{}}));
}

TEST_F(InputWatch, AfterThePropertiesCloseTheFirstMoveOnlyRecords) {
    using M = sim::MouseMove;
    EXPECT_FALSE(ends_with(
        {M{300, 200}, sim::KeyDown{Key::Space}, sim::PressButton{"Form2", OKButton}, M{100, 100}}));
    EXPECT_FALSE(layer->showing("Form2"));
}

TEST_F(InputWatch, AMoveRecordedWhileTheDialogShowedIsTheReference) {
    using M = sim::MouseMove;
    EXPECT_TRUE(ends_with({M{300, 200}, sim::KeyDown{Key::Space}, M{50, 60},
                           sim::PressButton{"Form2", OKButton}, M{51, 61}}));
}

// The web page's panels stand in for the dialogs: it tells the form when the position is
// to be forgotten.
TEST_F(InputWatch, AfterTheMousePositionIsForgottenTheFirstMoveOnlyRecords) {
    form1 = std::make_unique<ScreensaverForm>(layer->roles(), layer->args);
    layer->listen(*form1);
    form1->start();
    form1->mouse_move(300, 200);
    form1->forget_mouse_position();
    form1->mouse_move(100, 100);
    EXPECT_FALSE(form1->ended()) << "the first move after forgetting only records";
    form1->mouse_move(101, 101);
    EXPECT_TRUE(form1->ended()) << "the recorded move is the reference";
}

// Asking whether the dialog shows loads nothing: a movement before the first step, on a
// first run, neither reads the settings nor brings up the first run's screen.
TEST_F(InputWatch, AMovementBeforeTheSettingsLoadLoadsNothing) {
    std::filesystem::remove(program_file("fhkoyknr.iqn"));
    form1 = std::make_unique<ScreensaverForm>(layer->roles(), layer->args);
    layer->listen(*form1);
    form1->start();
    form1->mouse_move(300, 200);
    EXPECT_FALSE(form1->properties().is_loaded());
    EXPECT_FALSE(form1->properties().is_showing()) << "never loaded, so not showing";
    EXPECT_TRUE(layer->shown_forms.empty());
    EXPECT_FALSE(std::filesystem::exists(program_file("fhkoyknr.iqn")));
}

TEST_F(InputWatch, ChoosingAStyleInTheOpenDialogChangesTheNextFrame) {
    layer->at(1, sim::KeyDown{Key::Space});
    layer->at(2, sim::SelectControl{"Form2", Option4});
    layer->frame_limit = 2;
    run_program();
    EXPECT_EQ(form1->properties().load_if_needed().style, DrawStyle::Webs);
}

TEST_F(InputWatch, ANewActivationRunsTheSetUpAgainWithoutNesting) {
    // Many activations in a row must leave the loop as shallow as it was: the set-up is
    // re-entered from the loop, not called from inside it.
    for (long frame = 1; frame < kPlenty; ++frame) layer->at(frame, sim::Activate{});
    layer->at(5, sim::KeyDown{Key::Space});
    layer->at(6, sim::SelectControl{"Form2", HScroll1, 0});
    EXPECT_EQ(run_program(), Ending::FrameLimit);
    EXPECT_FLOAT_EQ(form1->state().color_rate, 1.0f / 179.0f) << "the set-up re-read the density";
}

TEST_F(InputWatch, ThePreviewIsNeverEndedByTheMouse) {
    layer->args = "/p 5";
    layer->frame_limit.reset();
    layer->milliseconds_per_yield = 100;
    using M = sim::MouseMove;
    EXPECT_TRUE(ends_with({M{1, 1}, M{50, 50}, M{90, 10}}));
    EXPECT_EQ(layer->yields, 56) << "only the time limit ends it";
}

}  // namespace
}  // namespace corvane
