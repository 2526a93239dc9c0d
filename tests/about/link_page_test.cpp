/*
 * Tests the page written for the link label: its text against a checked-in fixture page byte for
 * byte, how an address is escaped into the page's script string, and where a click writes the page
 * and which path it opens. The click tests use the information screen fixture, so the press on the
 * link label goes through the shown screen, and the simulated layer records every opened page and
 * honours the folders' writability flags.
 */
#include "about/link_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "about/about_fixture.h"
#include "about/frm_about_design.h"
#include "about/information_screen.h"

namespace corvane {
namespace {

using testing::AboutFixture;

// The page's file name, written in the program folder or, when that folder cannot be written, in
// the user folder.
const std::string kLinkPage = "~fdlg.htm";
const std::string kMakersPage = "https://corvane-vuzi.example.org/";

// Reads the expected page from the folder named by CORVANE_ABOUT_FIXTURES.
std::string fixture_page() {
    return testing::TempFolders::contents(std::string(CORVANE_ABOUT_FIXTURES) + "/link_page.htm");
}

// The page's line that carries the address, without its line end.
std::string address_line(const std::string& page) {
    // The line starts with three spaces and ends at a CR LF; when no CR LF follows, find gives
    // npos and substr takes the rest of the page.
    const std::string start = "   var popupURL = ";
    const auto from = page.find(start);
    // A page without the line gives an empty string, which no expected line equals.
    if (from == std::string::npos) return {};
    return page.substr(from, page.find("\r\n", from) - from);
}

TEST(LinkPageText, IsTheCheckedInPageByteForByte) {
    const std::string expected = fixture_page();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(link_page_text(kMakersPage), expected);
}

struct EscapeCase {
    const char* name;
    std::string url;
    std::string in_page;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const EscapeCase& c, std::ostream* out) {
    *out << c.name;
}

// Quote and backslash get a backslash, control characters and the less-than sign become \x escapes
// with two upper-case hex digits, and bytes above 127 pass unchanged; in ScriptEnd, x</script><b>
// becomes x\x3C/script>\x3Cb>, so the page holds no literal end tag.
const std::vector<EscapeCase> kEscapeCases = {
    {"OrdinaryAddress", "https://example.org/a?b=1&c=%20#top",
     "https://example.org/a?b=1&c=%20#top"},
    {"Quote", "https://example.org/\";alert(1);\"", "https://example.org/\\\";alert(1);\\\""},
    {"Backslash", "C:\\page.htm", "C:\\\\page.htm"},
    {"LineBreaks", "a\r\nb", "a\\x0D\\x0Ab"},
    {"Tab", "a\tb", "a\\x09b"},
    {"ScriptEnd", "x</script><b>", "x\\x3C/script>\\x3Cb>"},
    {"HighByteKept", "caf\xE9", "caf\xE9"},
};

class LinkPageEscape : public ::testing::TestWithParam<EscapeCase> {};

// The whole line is compared, so anything after the closing quote makes the case fail too.
TEST_P(LinkPageEscape, AddressStaysOneScriptString) {
    const EscapeCase& c = GetParam();
    EXPECT_EQ(address_line(link_page_text(c.url)), "   var popupURL = \"" + c.in_page + "\";");
}

// The case names become the test names.
INSTANTIATE_TEST_SUITE_P(Addresses, LinkPageEscape, ::testing::ValuesIn(kEscapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A click on the link label of the information screen as the user makes it.
class LinkClick : public AboutFixture {
protected:
    // Label1 is the link label; a press on it is delivered as a button press to the shown screen.
    void click_link() { deliver(sim::PressButton{"frmAbout", frm_about::Label1}); }

    bool holiday_season = false;
    InformationScreen screen{*layer, *layer, *layer};
};

TEST_F(LinkClick, WritesThePageInTheProgramFolderAndOpensIt) {
    screen.show_modeless(holiday_season);
    click_link();
    EXPECT_EQ(contents(program_file(kLinkPage)), fixture_page());
    EXPECT_EQ(layer->opened_pages,
              std::vector<std::string>{path_in(root() / "program", kLinkPage)});
    EXPECT_TRUE(layer->showing("frmAbout"));
}

TEST_F(LinkClick, EveryClickWritesAndOpensTheSamePageAgain) {
    screen.show_modeless(holiday_season);
    // A file already there is overwritten: both clicks leave the fixture page and open the same
    // path twice.
    put_file(program_file(kLinkPage), "a page left by someone else");
    click_link();
    click_link();
    EXPECT_EQ(contents(program_file(kLinkPage)), fixture_page());
    const std::string page = path_in(root() / "program", kLinkPage);
    EXPECT_EQ(layer->opened_pages, (std::vector<std::string>{page, page}));
}

TEST_F(LinkClick, UnwritableProgramFolderKeepsThePageInTheUserFolder) {
    // With the program folder not writable, the page goes to the user folder and that path is
    // opened.
    layer->program_folder_writable = false;
    screen.show_modeless(holiday_season);
    click_link();
    EXPECT_FALSE(std::filesystem::exists(program_file(kLinkPage)));
    EXPECT_EQ(contents(user_file(kLinkPage)), fixture_page());
    EXPECT_EQ(layer->opened_pages, std::vector<std::string>{path_in(root() / "user", kLinkPage)});
}

TEST_F(LinkClick, NoWritableFolderStillOpensWhatAnEarlierClickLeft) {
    // When neither folder takes the page, the earlier file in the program folder is left as it was
    // and its path is still opened.
    put_file(program_file(kLinkPage), "an earlier page");
    layer->program_folder_writable = false;
    layer->user_folder_writable = false;
    screen.show_modeless(holiday_season);
    click_link();
    EXPECT_EQ(contents(program_file(kLinkPage)), "an earlier page");
    EXPECT_EQ(layer->opened_pages,
              std::vector<std::string>{path_in(root() / "program", kLinkPage)});
}

}  // namespace
}  // namespace corvane
