/*
 * Loads the information screen from kFrmAboutDesign, shows it, and acts on its buttons. The form
 * is loaded on the first show or visibility check. Loading fills in the caption, title and version
 * line and, in the holiday season, recolours the panels and texts. loaded_ records the load, so
 * later shows reuse the form as it was left. OK and a close by the user both unload the form, so
 * the next show loads it again and can follow a different season.
 */
#include "about/information_screen.h"

#include <string>

#include "about/frm_about_design.h"
#include "about/link_page.h"
#include "about/product.h"
#include "about/system_info.h"

namespace corvane {

namespace {

constexpr ColorRef kHolidayBackground = rgb(0, 64, 48);  // dark green
constexpr ColorRef kHolidayText = rgb(255, 32, 16);      // orange-red
constexpr ColorRef kHolidayPanel = rgb(255, 208, 64);    // warm yellow
constexpr std::string_view kHolidaySuffix = " - Holiday Edition";
// These labels turn orange-red and bold, while lblTitle, Label5's text and the link label keep
// their design colours.
constexpr frm_about::Control kHolidayTexts[] = {frm_about::lblVersion, frm_about::lblDisclaimer,
                                                frm_about::Label2, frm_about::Label3,
                                                frm_about::Label4};

void dress_for_holiday(Form& form) {
    const ControlColor background = {ColorSource::Fixed, kHolidayBackground};
    // Each change reads the control's current look, alters one field and writes it back, so the
    // other fields stay as loaded.
    Form::Look panel = form.look(frm_about::Label5);
    panel.back = {ColorSource::Fixed, kHolidayPanel};
    form.set_look(frm_about::Label5, panel);
    form.set_window_back(background);
    for (const frm_about::Control frame : {frm_about::Frame1, frm_about::Frame2}) {
        Form::Look look = form.look(frame);
        look.back = background;
        form.set_look(frame, look);
    }
    for (const frm_about::Control label : kHolidayTexts) {
        Form::Look look = form.look(label);
        look.text = {ColorSource::Fixed, kHolidayText};
        look.bold = true;
        form.set_look(label, look);
    }
}

}  // namespace

// For version numbers 2, 1 and 0 this gives "Version 2.1.0", with " - Holiday Edition" appended
// only in the holiday season.
std::string version_text(bool holiday_season) {
    return "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
           std::to_string(kVersionRevision) + std::string(holiday_season ? kHolidaySuffix : "");
}

InformationScreen::InformationScreen(Dialogs& dialogs, Files& files, SystemServices& services)
    : dialogs_(dialogs), files_(files), services_(services), form_(kFrmAboutDesign, *this) {}

void InformationScreen::show_modal(bool holiday_season) {
    if (!loaded_) load(holiday_season);
    dialogs_.show_modal(form_);
}

void InformationScreen::show_modeless(bool holiday_season) {
    if (!loaded_) load(holiday_season);
    dialogs_.show_modeless(form_);
}

// A screen not yet loaded is loaded here and reported as hidden, since loading alone does not show
// it.
bool InformationScreen::is_visible(bool holiday_season) {
    if (!loaded_) {
        load(holiday_season);
        return false;
    }
    return dialogs_.is_showing(form_);
}

// Every load starts from the design, so the dressing follows the season of this load.
void InformationScreen::load(bool holiday_season) {
    loaded_ = true;
    // Resetting first drops any dressing left from an earlier load in another season.
    form_.reset_to_design();
    form_.set_caption(std::string(kFrmAboutDesign.caption) + " " + std::string(kApplicationTitle));
    form_.set_text(frm_about::lblVersion, version_text(holiday_season));
    if (holiday_season) dress_for_holiday(form_);
    form_.set_text(frm_about::lblTitle, std::string(kApplicationTitle));
}

// Clearing loaded_ makes the next show or visibility check load the form afresh.
void InformationScreen::unload() {
    dialogs_.close(form_);
    loaded_ = false;
}

void InformationScreen::button_clicked(int control) {
    switch (control) {
        case frm_about::cmdOK:
            unload();
            break;
        case frm_about::cmdSysInfo:
            start_system_information(services_, files_);
            break;
        case frm_about::Label1:
            // The label's current text is the page that opens, so the link lives only in its
            // caption.
            open_link_page(files_, services_, form_, form_.text(frm_about::Label1));
            break;
        default:
            break;
    }
}

void InformationScreen::activated() {
    centre_cursor(dialogs_);
}

void InformationScreen::closed_by_user() {
    unload();
}

}  // namespace corvane
