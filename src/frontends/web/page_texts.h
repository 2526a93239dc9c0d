#pragma once

// What the page's settings panel and information overlay say, taken from the program's own
// tables (the properties dialog's and the information screen's designs and the option
// rows), as one JSON object for the page's script.

#include <string>

namespace corvane::web {

// {"properties": {"caption", "style_frame", "scheme_frame", "styles": [{"name","caption"}],
//   "schemes": [...], "density", "auto_change", "extras", "snowflakes", "trees", "ok"},
//  "about": {"caption", "title", "version", "holiday_version", "credit", "downloads",
//   "link", "again", "properties", "notice", "ok"}}
// Only the choices the dialog shows are listed; captions show "&&" as one "&".
std::string page_texts_json();

}  // namespace corvane::web
