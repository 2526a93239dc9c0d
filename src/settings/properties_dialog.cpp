#include "settings/properties_dialog.h"

#include "platform/program_file.h"
#include "settings/settings_file.h"

namespace corvane {

namespace {
// A settings file is a few short lines; anything longer is damaged, and only its start
// can hold numbers worth reading.
constexpr std::size_t kSettingsReadLimit = 64 * 1024;
}  // namespace

PropertiesDialog::PropertiesDialog(WindowLayer& layer, InformationScreen& frmAbout)
    : layer_(layer), frmAbout_(frmAbout), form2_(kForm2Design, *this) {}

Form& PropertiesDialog::load_if_needed() {
    if (!loaded_) load();
    return form2_;
}

void PropertiesDialog::load() {
    loaded_ = true;
    form2_.reset_to_design();
    ProgramFile file(layer_, kSettingsFileName);
    if (!file.exists()) {
        // Nothing is saved when the program ends while the screen shows.
        if (frmAbout_.show_modal(holiday_season_)) OKButton_Click();
        return;
    }
    if (const auto text = file.read(kSettingsReadLimit))
        read_settings_file(*text, form2_, holiday_season_);
}

void PropertiesDialog::unload() {
    layer_.close(form2_);
    loaded_ = false;
}

void PropertiesDialog::OKButton_Click() {
    ProgramFile(layer_, kSettingsFileName).write(settings_file_text(form2_, holiday_season_));
    layer_.hide(form2_);
}

void PropertiesDialog::show_modal() {
    layer_.show_modal(load_if_needed());
}

void PropertiesDialog::show_modeless() {
    layer_.show_modeless(load_if_needed());
}

bool PropertiesDialog::is_showing() {
    return layer_.is_showing(load_if_needed());
}

void PropertiesDialog::button_clicked(int control) {
    if (control == OKButton) OKButton_Click();
}

void PropertiesDialog::activated() {
    centre_cursor(layer_);
}

void PropertiesDialog::closed_by_user() {
    unload();
}

}  // namespace corvane
