/*
 * Builds a JSON object of the captions the page's panels show, taken from the form designs and
 * option tables. It has a "properties" object for the settings panel and an "about" object for the
 * information panel. Captions pass through shown() to drop access-key marks, and every string
 * passes through json_string to be escaped.
 */
#include "frontends/web/page_texts.h"

#include <cstdio>
#include <string_view>

#include "about/frm_about_design.h"
#include "about/information_screen.h"
#include "about/product.h"
#include "settings/dialog_binding.h"
#include "settings/form2_design.h"
#include "settings/option_tables.h"

namespace corvane::web {

namespace {

// A caption as it shows: "&&" is one "&", a single "&" marks the access key and is not shown.
std::string shown(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A '&' skips to the next character, which is kept: "&&" gives "&" and "E&xit" gives
        // "Exit". A '&' at the very end stays.
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string field(std::string_view name, std::string_view text) {
    return json_string(name) + ":" + json_string(text);
}

// control must be an index into the design's controls; it is not checked.
std::string_view caption_of(const FormDesign& design, int control) {
    return design.controls[static_cast<std::size_t>(control)].caption;
}

// Lists each row as its name and caption. Rows whose control is hidden on the settings form, or
// that have no command-line name, are left out.
template <class Rows>
std::string choices(const Rows& rows) {
    std::string list;
    for (const auto& row : rows) {
        const auto& control = kForm2Design.controls[static_cast<std::size_t>(row.option)];
        if (control.hidden || row.command_line_name.empty()) continue;
        list += (list.empty() ? "{" : ",{") + field("name", row.command_line_name) + "," +
                field("caption", shown(caption_of(row))) + "}";
    }
    return "[" + list + "]";
}

// The speed scroll bar's steps, each with what its label says there.
std::string speeds() {
    std::string list;
    for (const int speed : kSpeedSteps)
        list += (list.empty() ? "{" : ",{") + std::string("\"speed\":") + std::to_string(speed) +
                "," + field("caption", speed_caption(speed)) + "}";
    return "[" + list + "]";
}

}  // namespace

std::string page_texts_json() {
    // These lambdas turn a control of either form into the caption it shows.
    const auto form2 = [](Form2Control c) { return shown(caption_of(kForm2Design, c)); };
    const auto about = [](frm_about::Control c) { return shown(caption_of(kFrmAboutDesign, c)); };
    const std::string properties =
        "{" + field("caption", shown(kForm2Design.caption)) + "," +
        field("style_frame", form2(Frame1)) + "," + field("scheme_frame", form2(Frame2)) + "," +
        "\"styles\":" + choices(kDrawStyles) + "," + "\"schemes\":" + choices(kColorSchemes) + "," +
        field("density", form2(Label1)) + "," + "\"speeds\":" + speeds() + "," +
        field("auto_change", form2(Check1)) + "," + field("extras", form2(Frame3)) + "," +
        field("snowflakes", form2(Check2)) + "," + field("trees", form2(Check3)) + "," +
        field("ok", form2(OKButton)) + "}";
    const std::string information =
        "{" +
        field("caption",
              std::string(shown(kFrmAboutDesign.caption)) + " " + std::string(kApplicationTitle)) +
        "," + field("title", kApplicationTitle) + "," + field("version", version_text(false)) +
        "," + field("holiday_version", version_text(true)) + "," +
        field("credit", about(frm_about::lblDisclaimer)) + "," +
        field("downloads", about(frm_about::Label5)) + "," +
        field("link", about(frm_about::Label1)) + "," + field("again", about(frm_about::Label2)) +
        "," + field("properties", about(frm_about::Label3)) + "," +
        field("notice", about(frm_about::Label4)) + "," + field("ok", about(frm_about::cmdOK)) +
        "}";
    // The two objects are nested as {"properties":{...},"about":{...}}.
    return "{\"properties\":" + properties + ",\"about\":" + information + "}";
}

}  // namespace corvane::web
