#include "about/link_page.h"

#include <array>
#include <cstdio>

#include "about/product.h"
#include "port/program_file.h"

namespace corvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The page's lines around its two variable ones: the title line and the address line.
constexpr std::array<std::string_view, 3> kHead = {"<HTML>", "<HEAD>", "</HEAD>"};
constexpr std::string_view kTitleStart = "<TITLE>";
constexpr std::string_view kTitleEnd = "</TITLE>";
constexpr std::array<std::string_view, 8> kScriptStart = {
    "",
    "<script language=\"JavaScript\">",
    "",
    "function TRAMELShowPopup()",
    "{",
    "   var bName=navigator.appName;",
    "   var bVer=parseInt(navigator.appVersion);",
    "   var now = new Date();",
};
constexpr std::string_view kUrlStart = "   var popupURL = \"";
constexpr std::string_view kUrlEnd = "\";";
constexpr std::array<std::string_view, 14> kTail = {
    "   var popupName = \"TRAMELPopup\"; ",
    "   var popupWin = window.open(\"\", popupName,'toolbar=1,location=1,directories=1,"
    "status=1,menubar=1,scrollbars=1,resizable=1,width=800,height=600');",
    "   popupWin.focus();",
    "   popupWin.location = popupURL;",
    "}",
    "",
    "if(window.parent==window)",
    "{",
    "   TRAMELShowPopup();",
    "}",
    "",
    "</script>",
    "</BODY>",
    "</html>",
};

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;

// Inside a double-quoted script string: a quote or backslash would end or bend it, a
// control character would break the line, and "<" could start a "</script>" that ends
// the whole script.
std::string script_string(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto code = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (code < kFirstPrintable || code == kDelete || ch == '<') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

std::string link_page_text(std::string_view url) {
    std::string page;
    const auto add_line = [&page](std::string_view line) {
        page += line;
        page += kLineEnd;
    };
    for (const std::string_view line : kHead) add_line(line);
    add_line(std::string(kTitleStart) + std::string(kApplicationTitle) + std::string(kTitleEnd));
    for (const std::string_view line : kScriptStart) add_line(line);
    add_line(std::string(kUrlStart) + script_string(url) + std::string(kUrlEnd));
    for (const std::string_view line : kTail) add_line(line);
    return page;
}

void open_link_page(Files& files, SystemServices& services, Form& form, std::string_view url) {
    ProgramFile file(files, kLinkPageName);
    // A page that cannot be written still leaves the browser to load whatever an earlier
    // click left there.
    file.write(link_page_text(url));
    services.open_page(form, file.path_for_reading());
}

}  // namespace corvane
