#include "settings/properties_dialog.h"

#include <utility>

#include "port/program_file.h"
#include "settings/dialog_binding.h"
#include "settings/settings_file.h"

namespace corvane {

namespace {
// A settings file is a few short lines; anything longer is damaged, and only its start
// can hold numbers worth reading.
constexpr std::size_t kSettingsReadLimit = 64 * 1024;
}  // namespace

PropertiesDialog::PropertiesDialog(Dialogs* dialogs, Files* files,
                                   InformationScreen* information_screen, Settings& settings,
                                   std::optional<Settings> given)
    : dialogs_(dialogs),
      files_(files),
      information_screen_(information_screen),
      settings_(settings),
      given_(std::move(given)),
      form_(kForm2Design, *this) {}

Settings& PropertiesDialog::load_if_needed() {
    if (!loaded_) load();
    if (first_run_ && !information_screen_->is_showing()) {
        first_run_ = false;
        save_and_hide();
    }
    return settings_;
}

void PropertiesDialog::load() {
    loaded_ = true;
    form_.reset_to_design();
    settings_ = Settings{};
    if (given_) {
        settings_ = *given_;
        // Out of the season the settings file has no holiday line, so the extras stay off.
        if (!holiday_season_) settings_.snowflakes = settings_.trees = false;
    } else if (files_) {
        ProgramFile file(*files_, kSettingsFileName);
        if (file.exists()) {
            if (const auto text = file.read(kSettingsReadLimit))
                read_settings_file(*text, settings_, holiday_season_);
        } else if (!preview_) {
            // The first run: the defaults are saved once the information screen has gone.
            first_run_ = information_screen_ != nullptr;
            if (first_run_)
                information_screen_->show_modal(holiday_season_);
            else
                save_and_hide();
        }
    }
    show_in_controls(settings_, form_);
}

void PropertiesDialog::unload() {
    if (dialogs_) dialogs_->close(form_);
    loaded_ = false;
}

void PropertiesDialog::save_and_hide() {
    if (files_)
        ProgramFile(*files_, kSettingsFileName)
            .write(settings_file_text(settings_, holiday_season_));
    if (dialogs_) dialogs_->hide(form_);
}

void PropertiesDialog::show_settings() {
    if (loaded_) show_in_controls(settings_, form_);
}

void PropertiesDialog::show_modal() {
    load_if_needed();
    if (dialogs_) dialogs_->show_modal(form_);
}

void PropertiesDialog::show_modeless() {
    load_if_needed();
    if (dialogs_) dialogs_->show_modeless(form_);
}

bool PropertiesDialog::is_showing() {
    return loaded_ && dialogs_ && dialogs_->is_showing(form_);
}

void PropertiesDialog::button_clicked(int control) {
    if (control == OKButton) save_and_hide();
}

void PropertiesDialog::activated() {
    if (dialogs_) centre_cursor(*dialogs_);
}

void PropertiesDialog::closed_by_user() {
    unload();
}

void PropertiesDialog::value_changed_by_user(int) {
    read_controls(form_, settings_);
    show_in_controls(settings_, form_);  // the speed's label follows its scroll bar
}

}  // namespace corvane
