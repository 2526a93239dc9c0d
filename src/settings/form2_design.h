#pragma once

#include "port/forms.h"

namespace corvane {

// The properties dialog's controls, by designer name, in tab order (each is its row in
// kForm2Design).
enum Form2Control : int {
    OKButton,
    Frame1,    // "Draw Style"
    Option1,   // "Lines"
    Option2,   // "Boxes"
    Option3,   // "Crosshatch"
    Option4,   // "Webs"
    Option5,   // "Ellipses": never shown, stored or drawn
    Frame2,    // "Colors"
    Option6,   // "Millions of Colors"
    Option7,   // "Old School "
    Option8,   // "Web Safe"
    Option9,   // "Corvane"
    Option10,  // "Starburst"
    Option11,  // "Black & White "
    Check1,    // automatic change
    Frame3,    // "Extras": hidden with its contents
    Check2,    // "Snowflakes"
    Check3,    // "Evergreen trees"
    Option12,  // "Holiday, Traditional"
    Option13,  // "Holiday, Contemporary"
    Label1,    // "Color change density"
    HScroll1,  // the density
    Option14,  // "Red and Gold"
    Option15,  // "The Blues"
    Option16,  // "Underwater"
    Option17,  // "Greens"
    // Added beside OK, leaving every other control where it was: the pace of the frames.
    Label2,    // "Speed: Classic", and the speed the scroll bar shows
    HScroll2,  // the speed, in steps (settings/dialog_binding.h)
    kForm2ControlCount
};

extern const FormDesign kForm2Design;

}  // namespace corvane
