#pragma once

#include <string>

#include "port/forms.h"
#include "port/window_layer.h"

namespace corvane {

// What the screen's version line says, dressed for the holiday season or not.
std::string version_text(bool holiday_season);

// The information screen (frmAbout in its design table): what the product is, the two keys of the
// running screensaver, and where to find more. Loaded on demand and unloaded by OK.
class InformationScreen final : private FormEvents {
public:
    InformationScreen(Dialogs& dialogs, Files& files, SystemServices& services);

    // Each of these loads the screen first when it is not loaded; the holiday season of
    // that moment decides its dressing until it is unloaded.
    // The first run: shown as modal; the program waits while it shows.
    void show_modal(bool holiday_season);
    void show_modeless(bool holiday_season);  // F1 over the running screensaver
    // Loads the screen without showing it when it is not loaded, as the query always has.
    bool is_visible(bool holiday_season);
    // Loaded and showing; a screen never loaded is not.
    bool is_showing() { return loaded_ && dialogs_.is_showing(form_); }

private:
    void load(bool holiday_season);
    void unload();

    void button_clicked(int control) override;
    void activated() override;
    void closed_by_user() override;

    Dialogs& dialogs_;
    Files& files_;
    SystemServices& services_;
    Form form_;
    bool loaded_ = false;
};

}  // namespace corvane
