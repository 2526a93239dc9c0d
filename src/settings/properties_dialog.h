#pragma once

#include "about/information_screen.h"
#include "platform/forms.h"
#include "platform/window_layer.h"
#include "settings/form2_design.h"

namespace corvane {

// Form2, the properties dialog. Its controls are the live settings of the whole program:
// loading it reads the settings file into them, OK writes them back.
class PropertiesDialog final : private FormEvents {
public:
    // frmAbout is shown on the first run, when there is no settings file yet.
    PropertiesDialog(WindowLayer& layer, InformationScreen& frmAbout);

    // The start-up routine tells the dialog the holiday season each time it works it out.
    // The settings file has a holiday line only in the season: a load reads it, and OK
    // writes it by the season of that moment.
    void set_holiday_season(bool holiday_season) { holiday_season_ = holiday_season; }

    // The live settings. When the dialog is not loaded this loads it first, which reads
    // the settings file or, on the first run, shows the information screen modally and
    // then saves the defaults.
    Form& load_if_needed();
    bool is_loaded() const { return loaded_; }

    // These load the dialog first too.
    void show_modal();     // "/c": returns when the dialog has gone
    void show_modeless();  // Space over the running screensaver
    bool is_showing();

    // Saves every setting and hides the dialog. Also called by the first run and by the
    // automatic change.
    void OKButton_Click();

private:
    void load();
    void unload();

    void button_clicked(int control) override;
    void activated() override;
    void closed_by_user() override;

    WindowLayer& layer_;
    InformationScreen& frmAbout_;
    bool holiday_season_ = false;
    Form form2_;
    bool loaded_ = false;
};

}  // namespace corvane
