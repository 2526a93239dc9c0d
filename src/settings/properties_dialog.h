#pragma once

#include <optional>

#include "about/information_screen.h"
#include "port/forms.h"
#include "port/window_layer.h"
#include "settings/form2_design.h"
#include "settings/settings.h"

namespace corvane {

// The properties dialog (its design table calls it Form2). It shows the live settings, which the
// screensaver form owns, and writes each of the user's changes into them at once, so the animation
// follows. Loading it reads the settings file into the settings, OK writes them back.
class PropertiesDialog final : private FormEvents {
public:
    // The front end's dialogs and files, when it has them. The information screen is
    // shown on the first run, when there is no settings file yet. Given settings (a command
    // line's choice) take the place of the settings file: the load takes them instead of
    // reading it, and there is no first run. Without dialogs the dialog never shows; without
    // files nothing is read or saved.
    PropertiesDialog(Dialogs* dialogs, Files* files, InformationScreen* information_screen,
                     Settings& settings, std::optional<Settings> given = {});

    // The start-up routine tells the dialog the holiday season each time it works it out.
    // The settings file has a holiday line only in the season: a load reads it, and OK
    // writes it by the season of that moment.
    void set_holiday_season(bool holiday_season) { holiday_season_ = holiday_season; }

    // A preview, which the system shows whenever the user looks at the screensaver in its
    // list, is no first run: without a settings file it draws with the initial settings,
    // shows no information screen and writes no file, and the first run waits for the
    // screensaver itself or its dialog.
    void set_preview(bool preview) { preview_ = preview; }

    // The live settings. When the dialog is not loaded this loads it first, which reads
    // the settings file or, on the first run, takes the defaults and shows the information
    // screen as modal: the load then waits for that screen, and the first call after it has
    // gone saves the defaults and finishes it. The program calls this only while it has
    // not ended, so nothing is saved when it ended while the screen showed.
    Settings& load_if_needed();
    bool is_loaded() const { return loaded_; }
    // The first run's information screen shows: the load waits for it.
    bool waits_for_first_run() const { return first_run_; }

    // These load the dialog first too.
    void show_modal();     // "/c": shown as modal; the program waits while it shows
    void show_modeless();  // Space over the running screensaver
    // A dialog never loaded is not showing (the query loads nothing).
    bool is_showing();

    // Saves every setting and hides the dialog: OK, the first run and the automatic
    // change's saving outcome.
    void save_and_hide();

    // The program changed the settings (the automatic change): the controls show them.
    void show_settings();

    // The controls, as the user sees them.
    const Form& form() const { return form_; }

private:
    void load();
    void unload();

    void button_clicked(int control) override;
    void activated() override;
    void closed_by_user() override;
    void value_changed_by_user(int control) override;

    Dialogs* dialogs_;
    Files* files_;
    InformationScreen* information_screen_;
    Settings& settings_;
    std::optional<Settings> given_;
    bool holiday_season_ = false;
    bool preview_ = false;
    Form form_;
    bool loaded_ = false;
    bool first_run_ = false;
};

}  // namespace corvane
