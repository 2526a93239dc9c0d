#include "settings/properties_dialog.h"

#include <utility>

#include "platform/program_file.h"
#include "settings/dialog_binding.h"
#include "settings/settings_file.h"

namespace corvane {

namespace {
// A settings file is a few short lines; anything longer is damaged, and only its start
// can hold numbers worth reading.
constexpr std::size_t kSettingsReadLimit = 64 * 1024;
}  // namespace

PropertiesDialog::PropertiesDialog(WindowLayer& layer, InformationScreen& frmAbout,
                                   Settings& settings, std::optional<Settings> given)
    : layer_(layer),
      frmAbout_(frmAbout),
      settings_(settings),
      given_(std::move(given)),
      form2_(kForm2Design, *this) {}

Settings& PropertiesDialog::load_if_needed() {
    if (!loaded_) load();
    return settings_;
}

void PropertiesDialog::load() {
    loaded_ = true;
    form2_.reset_to_design();
    settings_ = Settings{};
    if (given_) {
        settings_ = *given_;
        // Out of the season the settings file has no holiday line, so the extras stay off.
        if (!holiday_season_) settings_.snowflakes = settings_.trees = false;
    } else if (ProgramFile file(layer_, kSettingsFileName); !file.exists()) {
        // Nothing is saved when the program ends while the screen shows.
        if (frmAbout_.show_modal(holiday_season_)) save_and_hide();
    } else if (const auto text = file.read(kSettingsReadLimit)) {
        read_settings_file(*text, settings_, holiday_season_);
    }
    show_in_controls(settings_, form2_);
}

void PropertiesDialog::unload() {
    layer_.close(form2_);
    loaded_ = false;
}

void PropertiesDialog::save_and_hide() {
    ProgramFile(layer_, kSettingsFileName).write(settings_file_text(settings_, holiday_season_));
    layer_.hide(form2_);
}

void PropertiesDialog::show_settings() {
    if (loaded_) show_in_controls(settings_, form2_);
}

void PropertiesDialog::show_modal() {
    load_if_needed();
    layer_.show_modal(form2_);
}

void PropertiesDialog::show_modeless() {
    load_if_needed();
    layer_.show_modeless(form2_);
}

bool PropertiesDialog::is_showing() {
    load_if_needed();
    return layer_.is_showing(form2_);
}

void PropertiesDialog::button_clicked(int control) {
    if (control == OKButton) save_and_hide();
}

void PropertiesDialog::activated() {
    centre_cursor(layer_);
}

void PropertiesDialog::closed_by_user() {
    unload();
}

void PropertiesDialog::value_changed_by_user(int) {
    read_controls(form2_, settings_);
}

}  // namespace corvane
