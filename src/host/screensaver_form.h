#pragma once

#include <optional>
#include <string>

#include "about/information_screen.h"
#include "common/random.h"
#include "host/command_line.h"
#include "host/screensaver.h"
#include "port/program.h"
#include "port/window_layer.h"
#include "render/render_loop.h"
#include "render/render_state.h"
#include "settings/properties_dialog.h"
#include "settings/settings.h"

namespace corvane {

// The screensaver form (Form1 in the design): its start-up routine, the input watch and every way
// the program ends. It owns the render state, the settings and the two dialogs. Given settings take
// the place of the settings file (see PropertiesDialog). Its driver (each front end's main) calls
// start() once, then step() for every frame until a step says End.
class ScreensaverForm final : public Program, private RenderHost {
public:
    // The argument string is the Windows command line after the program's name; a front
    // end without one passes none, which runs full screen.
    explicit ScreensaverForm(const WindowLayer& layer, std::string arguments = {},
                             std::optional<Settings> given = {});

    // Loads the form: the single-instance rule, the start-up routine and whatever the
    // mode asks for. End for the mode that ends by itself ("/a"); for "/c", Wait while the
    // properties dialog shows; GoOn when frames follow.
    Next start() override;
    // One frame of the render loop (after its set-up when it starts or starts over), or
    // Wait while a window of the program shows in place of frames. "/c" ends once its
    // dialog has gone.
    Next step() override;
    // The surface has a new size: the screensaver starts over on it as a new form would,
    // with the same settings.
    void reshape(int width, int height) override;
    // Why the program ended; nothing before it has.
    std::optional<Ending> ending() const { return ending_; }
    // The pace the settings ask for, in frames per second (kUnlimitedSpeed: none); the
    // driver spaces the steps by it. It may change at any step.
    int speed() const { return settings_.speed; }
    int frames_per_second(bool less_motion) const override {
        return pace_for(settings_.speed, less_motion);
    }

    // Ends the program (see end() for the system's screensaver activation).
    void exit_screensaver(Ending why = Ending::UserInput);
    // The front end could not go on (memory, say): the program ends as by any other way.
    void fail() { end(Ending::Failure); }

    // The next mouse movement only records where the mouse is, as after Space or F1 opens a
    // window of the program: for a front end whose own panels stand in for those windows.
    void forget_mouse_position() override;

    // Input watch and shutdown.
    void key_down(Key key) override;
    void mouse_down() override;
    void mouse_move(float x, float y) override;
    void click() override;
    void activated() override;
    void preview_time_limit() override;
    void closed() override;
    bool ended() const override { return ending_.has_value(); }

    const RenderState& state() const { return state_; }
    bool holiday_season() const { return holiday_season_; }
    RenderLoop& render_loop() { return loop_; }
    PropertiesDialog& properties() { return properties_; }

private:
    void startup_routine();
    void set_up_preview();
    void write_instance_file();
    // "/c": Wait while the properties dialog shows, End once it has gone.
    Next dialog_mode_step();
    // The program ends, for the reason given; the system's screensaver activation is
    // switched back on where full screen switched it off, and for the password request.
    void end(Ending why);

    Settings& load_settings_if_needed() override { return properties_.load_if_needed(); }
    bool settings_wait() const override { return properties_.waits_for_first_run(); }
    void save_settings() override { properties_.save_and_hide(); }
    void settings_changed() override { properties_.show_settings(); }
    bool restart_startup() override;

    WindowLayer layer_;
    std::string arguments_;
    Mode mode_;
    bool holiday_season_ = false;
    bool preview_timer_started_ = false;
    bool switched_activation_off_ = false;
    bool dialog_shown_ = false;  // "/c"
    std::optional<Ending> ending_;
    RenderState state_;
    Random random_;
    std::optional<InformationScreen> information_screen_;
    Settings settings_;
    PropertiesDialog properties_;
    RenderLoop loop_;
};

}  // namespace corvane
