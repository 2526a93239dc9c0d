// The screensaver as its driver sees it: what start() and step() say, why the program
// ended, and that nothing of it runs after an ending.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "about/frm_about_design.h"
#include "host/screensaver.h"
#include "settings/form2_design.h"
#include "support/sim_fixture.h"

namespace corvane {
namespace {

constexpr std::int32_t kHostWindow = 77;
constexpr long kPlenty = 100000;  // frames; more than a preview lives

class Driver : public testing::SimFixture {
protected:
    Driver() { layer->frame_limit = kPlenty; }

    void start_form() {
        form1 = std::make_unique<ScreensaverForm>(layer->roles(), layer->args);
        layer->listen(*form1);
    }
    // Steps until the program ends; the steps' results in order.
    std::vector<Next> steps_until_the_end() {
        std::vector<Next> results{layer->start(*form1)};
        while (results.back() != Next::End && layer->yields < kPlenty)
            results.push_back(layer->step(*form1));
        return results;
    }
};

// Every mode by every way it can end: why, and the system's screensaver activation on the
// way. Full screen switched it off and switches it back on whatever ends it; the password
// request switches it on; a preview and the properties dialog leave it as they found it.
TEST_F(Driver, EveryWayOfEndingSaysWhyAndLeavesTheActivationRight) {
    using sim::Event;
    const Event key = sim::KeyDown{Key::Other}, button = sim::MouseDown{}, click = sim::Click{},
                close = sim::CloseScreensaver{};
    const Event first_move = sim::MouseMove{300, 200}, diagonal = sim::MouseMove{301, 201};
    const Event ok = sim::PressButton{"Form2", OKButton}, frame_close = sim::CloseWindow{"Form2"};
    struct Case {
        const char* name;
        std::string args;
        std::vector<Event> script;  // one event a frame from the first
        bool fails;                 // the front end fails after the start
        Ending why;
        std::vector<bool> activation;  // the changes of the system's screensaver activation
    };
    const std::vector<bool> off_then_on = {false, true}, untouched = {};
    const Case cases[] = {
        {"full screen, a key", "/s", {key}, false, Ending::UserInput, off_then_on},
        {"full screen, a mouse button", "/s", {button}, false, Ending::UserInput, off_then_on},
        {"full screen, a click", "/s", {click}, false, Ending::UserInput, off_then_on},
        {"full screen, a diagonal movement",
         "/s",
         {first_move, diagonal},
         false,
         Ending::UserInput,
         off_then_on},
        {"full screen, the window closed", "/s", {close}, false, Ending::WindowClosed, off_then_on},
        {"full screen, a failure", "/s", {}, true, Ending::Failure, off_then_on},
        {"preview, a key", "/p 77", {key}, false, Ending::UserInput, untouched},
        {"preview, a mouse button", "/p 77", {button}, false, Ending::UserInput, untouched},
        {"preview, a click", "/p 77", {click}, false, Ending::UserInput, untouched},
        {"preview, the window closed", "/p 77", {close}, false, Ending::WindowClosed, untouched},
        {"preview, a failure", "/p 77", {}, true, Ending::Failure, untouched},
        {"preview, its time limit", "/p 77", {}, false, Ending::PreviewTimeLimit, untouched},
        {"dialog mode, OK", "/c", {ok}, false, Ending::DialogClosed, untouched},
        {"dialog mode, the frame's close",
         "/c",
         {frame_close},
         false,
         Ending::DialogClosed,
         untouched},
        {"a password request", "/a", {}, false, Ending::PasswordRequest, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        new_layer();
        put_default_settings();
        layer->args = c.args;
        layer->frame_limit = kPlenty;
        layer->windows[kHostWindow] = {0, 0, 160, 120};
        long yield = 1;
        for (const Event& event : c.script) layer->at(yield++, event);
        start_form();

        std::vector<Next> results{layer->start(*form1)};
        if (c.fails) {
            layer->step(*form1);
            form1->fail();
            results.push_back(layer->step(*form1));
        }
        while (results.back() != Next::End && layer->yields < kPlenty)
            results.push_back(layer->step(*form1));
        EXPECT_EQ(results.back(), Next::End);
        EXPECT_EQ(form1->ending(), c.why);
        EXPECT_EQ(layer->activation_changes, c.activation);
    }
}

// A second instance touches nothing, whatever it was asked for.
TEST_F(Driver, ASecondInstanceLeavesTheActivationAlone) {
    for (const char* args : {"/s", "/a", "/c", "/p 77"}) {
        SCOPED_TRACE(args);
        new_layer();
        put_default_settings();
        layer->args = args;
        layer->other_instance = true;
        start_form();
        EXPECT_EQ(layer->start(*form1), Next::End);
        EXPECT_EQ(form1->ending(), Ending::AnotherInstance);
        EXPECT_TRUE(layer->activation_changes.empty());
    }
}

// The password request ends in its start; "/c" waits there while its dialog shows, and
// its step after the dialog has gone ends it.
TEST_F(Driver, ThePasswordRequestEndsInStartAndDialogModeOnceTheDialogHasGone) {
    const struct {
        const char* args;
        Next start;
        long yields;
    } cases[] = {{"/a", Next::End, 0}, {"/c", Next::Wait, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        new_layer();
        put_default_settings();
        layer->args = c.args;
        layer->at(1, sim::PressButton{"Form2", OKButton});
        start_form();
        EXPECT_EQ(layer->start(*form1), c.start);
        EXPECT_EQ(layer->step(*form1), Next::End);
        EXPECT_EQ(layer->step(*form1), Next::End) << "a step after the end does nothing";
        EXPECT_EQ(layer->yields, c.yields);
    }
}

// An activation between two steps sets the loop up again at the next step: the rest of the
// frame before it (the snowfall's count among it) does not run.
TEST_F(Driver, AnActivationBetweenStepsSetsTheLoopUpAgain) {
    put_default_settings();
    layer->args = "/s";
    layer->at(2, sim::Activate{});
    start_form();
    ASSERT_EQ(layer->start(*form1), Next::GoOn);
    EXPECT_EQ(layer->step(*form1), Next::GoOn);
    EXPECT_EQ(layer->step(*form1), Next::GoOn);
    EXPECT_EQ(form1->render_loop().snow_tick(), 1) << "the rest of the first frame ran";
    EXPECT_EQ(layer->step(*form1), Next::GoOn) << "the set-up, then a frame";
    EXPECT_EQ(form1->render_loop().snow_tick(), 0) << "set up again, without the rest";
    EXPECT_EQ(layer->yields, 3);
}

// Set-ups come as states of the loop, not as calls inside calls: a loop that starts over at
// every frame runs as long as any other.
TEST_F(Driver, StartingOverAtEveryFrameNeedsNoDeeperStack) {
    constexpr long kFrames = 50000;
    put_default_settings();
    layer->args = "/s";
    for (long yield = 1; yield <= kFrames; ++yield) layer->at(yield, sim::Activate{});
    start_form();
    ASSERT_EQ(layer->start(*form1), Next::GoOn);
    long going_on = 0;
    while (layer->yields < kFrames) going_on += layer->step(*form1) == Next::GoOn;
    EXPECT_EQ(going_on, kFrames);
    EXPECT_EQ(form1->render_loop().snow_tick(), 0) << "every step set the loop up";
}

TEST_F(Driver, NothingRunsAfterAnEnding) {
    put_default_settings();
    const std::string saved = contents(program_file("fhkoyknr.iqn"));
    layer->args = "/s";
    layer->at(1, sim::KeyDown{Key::Space});  // the dialog over the running screensaver
    // In the same yield: the key that ends the program, then what would have changed
    // and saved the settings.
    layer->at(2, sim::KeyDown{Key::Other});
    layer->at(2, sim::SelectControl{"Form2", Option4});
    layer->at(2, sim::PressButton{"Form2", OKButton});
    layer->at(2, sim::KeyDown{Key::Space});
    start_form();

    const std::vector<Next> results = steps_until_the_end();
    EXPECT_EQ(results, (std::vector<Next>{Next::GoOn, Next::GoOn, Next::GoOn, Next::End}))
        << "start, a frame, the frame after whose end it ended, then nothing";
    EXPECT_EQ(contents(program_file("fhkoyknr.iqn")), saved);
    EXPECT_FALSE(layer->form("Form2")->is_selected(Option4));
    EXPECT_EQ(layer->shown_forms, std::vector<std::string>{"Form2"});
}

// The first run's screen holds the loop's set-up, the steps waiting while it shows: a
// mouse button there ends the program, and the defaults are not saved on the way out, also
// when the screen's OK came just before the button.
TEST_F(Driver, AnEndingInTheFirstRunScreenSavesNothing) {
    const sim::Event ok = sim::PressButton{"frmAbout", frm_about::cmdOK};
    const struct {
        const char* name;
        std::vector<std::pair<long, sim::Event>> script;
        bool screen_left;
    } cases[] = {
        {"a button, then OK", {{1, sim::MouseDown{}}, {2, ok}}, true},
        {"OK and a button in one yield", {{1, ok}, {1, sim::MouseDown{}}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_layer();
        layer->args = "/s";
        for (const auto& [yield, event] : c.script) layer->at(yield, event);
        start_form();

        const std::vector<Next> results = steps_until_the_end();
        EXPECT_EQ(results, (std::vector<Next>{Next::GoOn, Next::Wait, Next::End}));
        EXPECT_EQ(form1->ending(), Ending::UserInput);
        EXPECT_FALSE(std::filesystem::exists(program_file("fhkoyknr.iqn")));
        EXPECT_EQ(layer->showing("frmAbout"), c.screen_left);
    }
}

TEST_F(Driver, AReshapeStartsThePictureOverAtTheNewSize) {
    put_default_settings();
    layer->args = "/s";
    start_form();
    ASSERT_EQ(layer->start(*form1), Next::GoOn);
    for (int frame = 0; frame < 10; ++frame) layer->step(*form1);

    form1->reshape(200, 100);
    EXPECT_EQ(layer->surface().width(), 200);
    EXPECT_EQ(layer->surface().height(), 100);
    const RenderState& state = form1->state();
    EXPECT_TRUE(state.x1 >= 0 && state.x1 < 200 && state.x2 >= 0 && state.x2 < 200);
    EXPECT_TRUE(state.y1 >= 0 && state.y1 < 100 && state.y2 >= 0 && state.y2 < 100);
    EXPECT_EQ(state.red + state.green + state.blue, 0.0f) << "from black, as a new form";
    EXPECT_EQ(layer->step(*form1), Next::GoOn);
}

}  // namespace
}  // namespace corvane
