#pragma once

#include "port/forms.h"

namespace corvane {

// The information screen's controls, by designer name, in tab order (each is its row in
// kFrmAboutDesign). In a namespace of their own, since the properties dialog uses some of
// the same designer names.
namespace frm_about {
enum Control : int {
    cmdOK,
    picIcon,  // the program's icon: hidden, outside the client area
    cmdSysInfo,
    Frame1,  // the upper panel
    lblTitle,
    lblVersion,
    lblDisclaimer,  // the credit line
    Label5,         // "Check out our selection of free downloads!"
    Label1,         // the link to the maker's page
    Frame2,         // the lower panel
    Label2,         // "To see this screen again, press F1."
    Label3,         // "For screensaver properties, press Space."
    Label4,         // the distribution notice
    www,            // the browser control that opens the link page: below the client area
    kControlCount
};
}  // namespace frm_about

extern const FormDesign kFrmAboutDesign;

}  // namespace corvane
