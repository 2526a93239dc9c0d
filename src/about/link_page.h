#pragma once

#include <string>
#include <string_view>

#include "port/forms.h"
#include "port/window_layer.h"

namespace corvane {

// The file the link label writes before the browser control loads it.
inline constexpr std::string_view kLinkPageName = "~fdlg.htm";

// A page whose script opens a new, fully equipped browser window at url. The address is
// escaped for the script's string, so whatever the label says stays one string.
std::string link_page_text(std::string_view url);

// Writes the page afresh for url and lets the form's browser control load it.
void open_link_page(Files& files, SystemServices& services, Form& form, std::string_view url);

}  // namespace corvane
