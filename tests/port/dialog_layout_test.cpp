/*
 * Checks the twips-to-pixels conversion and the layout queries made on a form design: a control's
 * pixel box, whether a row is ever shown, where option groups start in the tab order, and which
 * label a label lies on. The expected values follow from the rectangles, containers and tab
 * indices declared in test_forms.
 */
#include "port/dialog_layout.h"

#include <gtest/gtest.h>

#include "port/test_forms.h"

namespace corvane {
namespace {

using namespace test_forms;

struct TwipsCase {
    int twips, dpi, pixels;
};

class TwipsToPixels : public testing::TestWithParam<TwipsCase> {};

TEST_P(TwipsToPixels, RoundToTheNearestPixel) {
    EXPECT_EQ(twips_to_pixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

// A pixel count is twips × dpi / 1440, rounded to the nearest: 7 twips at 96 dpi is 0.47 and gives
// 0, 8 is 0.53 and gives 1, 4224 is 281.6 and gives 282, and -15 gives -1.
INSTANTIATE_TEST_SUITE_P(Sizes, TwipsToPixels,
                         testing::Values(TwipsCase{1440, 96, 96}, TwipsCase{15, 96, 1},
                                         TwipsCase{7, 96, 0}, TwipsCase{8, 96, 1},
                                         TwipsCase{4224, 96, 282}, TwipsCase{3552, 96, 237},
                                         TwipsCase{1440, 144, 144}, TwipsCase{4224, 120, 352},
                                         TwipsCase{-15, 96, -1}, TwipsCase{0, 192, 0}));

// OptionA2 sits at 120, 480 inside FrameA, which is itself at 120, 120, so its box starts at 240,
// 600 twips; at 192 dpi the Button's 1440, 2400 become 192 and 320.
TEST(DialogLayout, ARectangleIsRelativeToItsFrame) {
    const PixelBox option = control_box(kForm, OptionA2, 96, 96);
    EXPECT_EQ(option.left, twips_to_pixels(240, 96));
    EXPECT_EQ(option.top, twips_to_pixels(600, 96));
    EXPECT_EQ(option.width, twips_to_pixels(1440, 96) - twips_to_pixels(240, 96));
    const PixelBox big = control_box(kForm, Button, 192, 192);
    EXPECT_EQ(big.left, 192);
    EXPECT_EQ(big.top, 320);
}

TEST(DialogLayout, HiddenRowsAndWhatTheyHoldAreNeverShown) {
    EXPECT_FALSE(never_shown(kForm, OptionA1));
    EXPECT_TRUE(never_shown(kForm, FrameB));
    EXPECT_TRUE(never_shown(kForm, CheckB));  // inside a hidden frame
}

TEST(DialogLayout, OptionsOfOneContainerFormOneGroup) {
    // The tab indices here run 0 to 10 in row order, so position i holds the row with tab index i;
    // position 8 is Scroll, the first control after the dialog's own options.
    const std::vector<int> order = tab_order(kForm);
    ASSERT_EQ(order.size(), std::size_t{kRows});
    EXPECT_EQ(order.front(), int{Button});
    EXPECT_TRUE(starts_group(kForm, order, 0));
    EXPECT_FALSE(starts_group(kForm, order, 3));  // OptionA2 after OptionA1 in FrameA
    EXPECT_TRUE(starts_group(kForm, order, 6));   // OptionD1: first of the dialog's own options
    EXPECT_FALSE(starts_group(kForm, order, 7));
    EXPECT_TRUE(starts_group(kForm, order, 8));
}

TEST(DialogLayout, ALabelLiesOnTheLastPanelBeforeItThatHoldsItWhole) {
    struct Case {
        int row;
        int lies_on;
    };
    // Link lies inside Panel's area (y 700 to 952 within 120 to 1020) and comes after it by tab
    // index. Partly reaches y 1152, and Under's tab index 1 precedes Panel's 2, so both fall back
    // to Frame.
    const Case cases[] = {{panel::Link, panel::Panel},  {panel::Partly, panel::Frame},
                          {panel::Under, panel::Frame}, {panel::Beside, kNoContainer},
                          {panel::Panel, panel::Frame}, {panel::Frame, kNoContainer}};
    for (const Case& c : cases)
        EXPECT_EQ(lies_on(panel::kForm, c.row), c.lies_on) << panel::kControls[c.row].name;
}

}  // namespace
}  // namespace corvane
