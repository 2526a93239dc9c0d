#pragma once

#include <functional>

#include "platform/forms.h"
#include "platform/window_layer.h"
#include "settings/form2_design.h"

namespace corvane {

// Form2, the properties dialog. Its controls are the live settings of the whole program:
// loading it reads the settings file into them, OK writes them back.
class PropertiesDialog final : private FormEvents {
public:
    // first_run shows the information screen modally; it runs when there is no settings
    // file yet, before the defaults are saved.
    PropertiesDialog(WindowLayer& layer, const bool& holiday_season,
                     std::function<void()> first_run);

    // The live settings; reading them while the dialog is not loaded loads it first.
    Form& settings();
    bool is_loaded() const { return loaded_; }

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
    const bool& holiday_season_;
    std::function<void()> first_run_;
    Form form2_;
    bool loaded_ = false;
};

}  // namespace corvane
