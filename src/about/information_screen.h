#pragma once

#include "platform/forms.h"
#include "platform/window_layer.h"

namespace corvane {

// frmAbout, the information screen: what the product is, the two keys of the running
// screensaver, and where to find more. Loaded on demand and unloaded by OK.
class InformationScreen final : private FormEvents {
public:
    InformationScreen(WindowLayer& layer, const bool& holiday_season);

    void show_modal();     // the first run: returns when the screen has been closed
    void show_modeless();  // F1 over the running screensaver
    // Loads the screen without showing it when it is not loaded, as the query always has.
    bool is_visible();

private:
    void load();
    void unload();

    void button_clicked(int control) override;
    void activated() override;
    void closed_by_user() override;

    WindowLayer& layer_;
    const bool& holiday_season_;
    Form frmAbout_;
    bool loaded_ = false;
};

}  // namespace corvane
