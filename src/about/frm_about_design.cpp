/*
 * Describes the information screen as data: a compile-time table giving each control's kind,
 * container, caption, placement in twips, tab index, colours and font. The table has one row per
 * frm_about::Control value, in the same order, so a control's enum value is its row's index. Small
 * constexpr builders fill in the fields that labels, push buttons and frames share. Controls with
 * their own font, colours or hidden flag are written out in full. kFrmAboutDesign joins the table
 * with the form's caption, client size and the button that answers Enter and Esc. The information
 * screen loads from it and then sets the title and version texts, which are left empty here.
 */
#include "about/frm_about_design.h"

#include <array>

namespace corvane {

namespace {

using K = ControlKind;
using namespace frm_about;
// Controls placed directly on the window use kNoContainer as their container, while the labels
// name Frame1 or Frame2.
constexpr int kWindow = kNoContainer;
// Set only on picIcon and www, the two controls the header places outside the client area.
constexpr bool kHidden = true;

// Every label made by label() takes this back colour, so the panel behind it shows through.
constexpr ControlColor kTransparent = {ColorSource::Transparent};
// Marks a colour as given outright, as opposed to a source such as the tooltip colours Label5
// uses.
constexpr ControlColor fixed(ColorRef color) {
    return {ColorSource::Fixed, color};
}

// A label on one of the two panels; all of them let the panel's colour show through.
constexpr ControlDesign label(std::string_view name, int frame, std::string_view caption,
                              TwipsRect rect, int tab, ControlColor text = {}) {
    // If no text colour is given, the field stays a default ControlColor, as for lblVersion and
    // the lower panel's labels. Only the back colour is always set, to transparent.
    return {.name = name,
            .kind = K::Label,
            .container = frame,
            .caption = caption,
            .rect = rect,
            .tab_index = tab,
            .text_color = text,
            .back_color = kTransparent};
}

// Buttons sit on the window itself rather than on a panel, and keep the default font and colours.
constexpr ControlDesign button(std::string_view name, std::string_view caption, TwipsRect rect,
                               int tab) {
    return {.name = name,
            .kind = K::PushButton,
            .container = kWindow,
            .caption = caption,
            .rect = rect,
            .tab_index = tab};
}

// Panels have no caption and sit on the window. Labels refer to a panel by its enum value as their
// container.
constexpr ControlDesign frame(std::string_view name, TwipsRect rect, int tab) {
    return {.name = name,
            .kind = K::Frame,
            .container = kWindow,
            .caption = "",
            .rect = rect,
            .tab_index = tab};
}

// The title font is lblTitle's, the panel font Label5's, and the underlined font belongs to the
// link label Label1.
constexpr Font kTitleFont = {.face = "Arial", .points = 16.2f, .bold = true, .italic = true};
constexpr Font kPanelFont = {.face = "Comic Sans MS", .points = 10.2f, .italic = true};
constexpr Font kLinkFont = {.face = "MS Sans Serif", .points = 7.8f, .underline = true};

// The title and the version line are written at load; the link's text is also the address
// that a click opens.
constexpr std::array<ControlDesign, kControlCount> kControls = {{
    button("cmdOK", "OK", {360, 3480, 1260, 345}, 0),
    {.name = "picIcon",
     .kind = K::Picture,
     .container = kWindow,
     .caption = "",
     .rect = {4680, 120, 432, 432},
     .tab_index = 1,
     .hidden = kHidden},
    button("cmdSysInfo", "&System Info...", {2160, 3480, 1245, 345}, 2),
    frame("Frame1", {0, 0, 3732, 2052}, 3),
    {.name = "lblTitle",
     .kind = K::Label,
     .container = Frame1,
     .caption = "",
     .rect = {120, 120, 3372, 480},
     .tab_index = 4,
     .font = kTitleFont,
     .text_color = fixed(rgb(255, 0, 0)),
     .back_color = kTransparent},
    label("lblVersion", Frame1, "", {120, 600, 3492, 228}, 5),
    label("lblDisclaimer", Frame1, "Written by the Corvane Vuzi team.", {120, 840, 3492, 240}, 6,
          fixed(rgb(0, 0, 0))),
    {.name = "Label5",
     .kind = K::Label,
     .container = Frame1,
     .caption = "Check out our selection of free downloads!",
     .rect = {120, 1080, 3492, 852},
     .tab_index = 7,
     .font = kPanelFont,
     .text_color = {ColorSource::TooltipText},
     .back_color = {ColorSource::TooltipBackground}},
    {.name = "Label1",
     .kind = K::Label,
     .container = Frame1,
     .caption = "https://corvane-vuzi.example.org/",
     .rect = {120, 1680, 3372, 252},
     .tab_index = 8,
     .font = kLinkFont,
     .text_color = fixed(rgb(0, 0, 255)),
     .back_color = kTransparent,
     .centred = true,
     .hand_pointer = true},
    frame("Frame2", {0, 2040, 3732, 1332}, 9),
    label("Label2", Frame2, "To see this screen again, press F1.", {120, 120, 3612, 252}, 10),
    label("Label3", Frame2, "For screensaver properties, press Space.", {120, 360, 3612, 252}, 11),
    label("Label4", Frame2,
          "This screensaver is free: you may copy and share it, unchanged and free of charge.",
          {120, 600, 3612, 612}, 12),
    {.name = "www",
     .kind = K::WebBrowser,
     .container = kWindow,
     .caption = "",
     .rect = {0, 4080, 3612, 2532},
     .tab_index = 13,
     .hidden = kHidden},
}};

}  // namespace

// OK answers both Enter and Esc, so either key closes the screen.
const FormDesign kFrmAboutDesign = {.name = "frmAbout",
                                    .caption = "About",
                                    .client_width_twips = 3768,
                                    .client_height_twips = 3888,
                                    .controls = kControls,
                                    .default_button = cmdOK,
                                    .cancel_button = cmdOK};

}  // namespace corvane
