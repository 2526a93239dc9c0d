#include "render/draw_styles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "render/holiday_pictures.h"
#include "settings/option_tables.h"

namespace corvane {

void PrintTo(const Stroke& s, std::ostream* os) {
    *os << (s.shape == Stroke::Shape::Line ? "line" : "box") << "(" << s.x1 << ", " << s.y1 << ")-("
        << s.x2 << ", " << s.y2 << ")";
}

namespace {

using Shape = Stroke::Shape;

constexpr float kWidth = 640;
constexpr float kHeight = 480;

Stroke line(float x1, float y1, float x2, float y2) {
    return {Shape::Line, x1, y1, x2, y2};
}
Stroke box(float x1, float y1, float x2, float y2) {
    return {Shape::Box, x1, y1, x2, y2};
}

// P1 = (10, 20), P2 = (30, 50) on a 640 x 480 surface, and their mirror images.
RenderState segment() {
    RenderState state;
    state.x1 = 10;
    state.y1 = 20;
    state.x2 = 30;
    state.y2 = 50;
    return state;
}

const std::vector<Stroke> kLines = {
    line(10, 20, 30, 50),
    line(630, 20, 610, 50),
    line(10, 460, 30, 430),
    line(630, 460, 610, 430),
};

const std::vector<Stroke> kBoxes = {
    box(10, 20, 30, 50),
    box(630, 20, 610, 50),
    box(10, 460, 30, 430),
    box(630, 460, 610, 430),
};

const std::vector<Stroke> kCrosshatch = {
    box(10, 20, 30, 50),  box(630, 20, 610, 50),  box(10, 460, 30, 430),  box(630, 460, 610, 430),
    line(10, 20, 30, 50), line(630, 20, 610, 50), line(10, 460, 30, 430), line(630, 460, 610, 430),
    line(10, 50, 30, 20), line(630, 50, 610, 20), line(10, 430, 30, 460), line(630, 430, 610, 460),
};

// From each image of P1 in turn, to each image of P2 in turn.
const std::vector<Stroke> kWebs = {
    line(10, 20, 30, 50),     line(10, 20, 610, 50),   line(10, 20, 30, 430),
    line(10, 20, 610, 430),   line(630, 20, 30, 50),   line(630, 20, 610, 50),
    line(630, 20, 30, 430),   line(630, 20, 610, 430), line(10, 460, 30, 50),
    line(10, 460, 610, 50),   line(10, 460, 30, 430),  line(10, 460, 610, 430),
    line(630, 460, 30, 50),   line(630, 460, 610, 50), line(630, 460, 30, 430),
    line(630, 460, 610, 430),
};

struct StyleCase {
    std::string name;
    DrawStyle style;
    const std::vector<Stroke>* want;
    friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
};

class DrawStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(DrawStyleTest, IssuesTheStylesCallsInOrder) {
    const StyleCase& c = GetParam();
    const Figure figure = plan_figure(c.style, segment(), kWidth, kHeight);
    EXPECT_EQ(std::vector<Stroke>(figure.calls().begin(), figure.calls().end()), *c.want);
}

const std::vector<Stroke> kNothing;

INSTANTIATE_TEST_SUITE_P(Styles, DrawStyleTest,
                         ::testing::Values(StyleCase{"Lines", DrawStyle::Lines, &kLines},
                                           StyleCase{"Boxes", DrawStyle::Boxes, &kBoxes},
                                           StyleCase{"Crosshatch", DrawStyle::Crosshatch,
                                                     &kCrosshatch},
                                           StyleCase{"Webs", DrawStyle::Webs, &kWebs},
                                           // "Ellipses" has no figure.
                                           StyleCase{"Ellipses", DrawStyle::Ellipses, &kNothing}),
                         [](const auto& info) { return info.param.name; });
// Which style the dialog's controls give when several of its options are selected is
// checked in dialog_binding_test.cpp.

struct PointCase {
    DrawStyle style;
    std::size_t calls;
    std::size_t zero_length;
};

// With both endpoints at one point, only "Webs" joins different images of it.
TEST(OnePointFigureTest, OnlyWebsJoinsDifferentImages) {
    constexpr float kX = 100;
    constexpr float kY = 50;
    RenderState state;
    state.x1 = state.x2 = kX;
    state.y1 = state.y2 = kY;
    const PointCase cases[] = {
        {DrawStyle::Lines, 4, 4},
        {DrawStyle::Boxes, 4, 4},
        {DrawStyle::Crosshatch, 12, 12},
        {DrawStyle::Webs, 16, 4},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(caption_of(row_of(c.style)));
        const Figure figure = plan_figure(c.style, state, kWidth, kHeight);
        ASSERT_EQ(figure.count, c.calls);
        std::size_t zero_length = 0;
        for (const Stroke& s : figure.calls()) {
            if (s.x1 == s.x2 && s.y1 == s.y2) ++zero_length;
        }
        EXPECT_EQ(zero_length, c.zero_length);
    }

    const Figure figure = plan_figure(DrawStyle::Webs, state, kWidth, kHeight);
    EXPECT_EQ(figure.strokes[1], line(kX, kY, kWidth - kX, kY));  // P1 to h(P1)
}

struct ColorCase {
    float red, green, blue;
    ColorRef want;
};

// Channels round to the nearest integer, halves to even; the colour is R + 256 G + 65536 B.
TEST(FigureColourTest, RoundsEachChannelHalfToEven) {
    constexpr ColorRef kG = 256;
    constexpr ColorRef kB = 65536;
    const ColorCase cases[] = {
        {127.5f, 128.5f, 0.5f, 128 + 128 * kG + 0 * kB},
        {1.5f, 254.5f, 255, 2 + 254 * kG + 255 * kB},
        {0.49f, 0.51f, 254.6f, 0 + 1 * kG + 255 * kB},
        {0, 0, 0, 0},
        {255, 255, 255, 255 + 255 * kG + 255 * kB},
        {1, 2, 3, 1 + 2 * kG + 3 * kB},
    };
    for (const ColorCase& c : cases) {
        RenderState state = segment();
        state.red = c.red;
        state.green = c.green;
        state.blue = c.blue;
        EXPECT_EQ(plan_figure(DrawStyle::Lines, state, kWidth, kHeight).color, c.want)
            << c.red << ", " << c.green << ", " << c.blue;
    }
}

// On a real surface the figure's size is the surface's own and every call is drawn in the
// frame colour: a line passes through the box's inside, a box outline does not.
TEST(DrawFigureTest, DrawsOnTheSurfaceInTheFrameColour) {
    constexpr int kW = 64;
    constexpr int kH = 48;
    constexpr ColorRef kColor = 10 + 20 * 256 + 30 * 65536;
    RenderState state;
    state.x1 = 10.5f;
    state.y1 = 20.5f;
    state.x2 = 20.5f;
    state.y2 = 30.5f;
    state.red = 10;
    state.green = 20;
    state.blue = 30;

    struct Probe {
        int x, y;
        ColorRef lines, boxes;
    };
    const Probe probes[] = {
        {10, 20, kColor, kColor},  // P1, a corner of the box
        {53, 20, kColor, kColor},  // h(P1)
        {10, 27, kColor, kColor},  // v(P1)
        {53, 27, kColor, kColor},  // hv(P1)
        {15, 25, kColor, 0},       // the middle of the segment, inside the box
        {15, 20, 0, kColor},       // the middle of the box's top edge
        {48, 25, kColor, 0},       // and their mirror images
        {48, 20, 0, kColor},
    };
    for (const DrawStyle style : {DrawStyle::Lines, DrawStyle::Boxes}) {
        Image surface(kW, kH);
        LastFigure last;
        draw_figure(style, state, surface, last);
        for (const Probe& p : probes) {
            EXPECT_EQ(surface.at(p.x, p.y), style == DrawStyle::Lines ? p.lines : p.boxes)
                << caption_of(row_of(style)) << " at " << p.x << ", " << p.y;
        }
    }
}

// Whatever the endpoints, each style's figure is symmetric about both centre lines of the
// surface, up to one pixel of rounding.
TEST(DrawFigureTest, FiguresAreMirrorSymmetric) {
    constexpr int kW = 64;
    constexpr int kH = 48;
    constexpr int kFrames = 300;
    std::mt19937 random(20240917);
    std::uniform_real_distribution<float> across(0, kW);
    std::uniform_real_distribution<float> down(0, kH);

    const auto lit_near = [](const Image& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (image.at(x + dx, y + dy) != 0) return true;
            }
        }
        return false;
    };

    for (const DrawStyle style :
         {DrawStyle::Lines, DrawStyle::Boxes, DrawStyle::Crosshatch, DrawStyle::Webs}) {
        SCOPED_TRACE(caption_of(row_of(style)));
        for (int frame = 0; frame < kFrames; ++frame) {
            RenderState state;
            state.x1 = across(random);
            state.y1 = down(random);
            state.x2 = across(random);
            state.y2 = down(random);
            state.red = 255;
            Image surface(kW, kH);
            LastFigure last;
            draw_figure(style, state, surface, last);

            int asymmetric = 0;
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    if (surface.at(x, y) == 0) continue;
                    if (!lit_near(surface, kW - 1 - x, y) || !lit_near(surface, x, kH - 1 - y))
                        ++asymmetric;
                }
            }
            ASSERT_EQ(asymmetric, 0) << "P1 = (" << state.x1 << ", " << state.y1 << "), P2 = ("
                                     << state.x2 << ", " << state.y2 << ")";
        }
    }
}

// Every call of the figure drawn one by one, as the frames have always been drawn.
void draw_plainly(DrawStyle style, const RenderState& state, Image& surface) {
    const Figure figure = plan_figure(style, state, static_cast<float>(surface.width()),
                                      static_cast<float>(surface.height()));
    for (const Stroke& s : figure.calls()) {
        if (s.shape == Shape::Line) {
            draw_line(surface, s.x1, s.y1, s.x2, s.y2, figure.color);
        } else {
            draw_box(surface, s.x1, s.y1, s.x2, s.y2, figure.color);
        }
    }
}

bool same_pixels(const Image& a, const Image& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.pixels(), a.pixels() + a.width() * a.height(), b.pixels());
}

// Between two frames whose boxes round to the same pixels in the same colour, whatever
// else draws on the surface or changes the figure makes the second frame draw again, and
// the pictures stay those of frames drawn one by one; with nothing in between (a repaint
// only reads the surface) the second frame of "Boxes" writes nothing at all.
TEST(DrawFigureTest, BoxesDrawnAgainOnlyWhenSomethingElseHasDrawnOrChanged) {
    constexpr int kW = 120;
    constexpr int kH = 100;
    struct World {
        DrawStyle style = DrawStyle::Boxes;
        RenderState state;
        Image surface{kW, kH};
    };
    struct Case {
        const char* name;
        void (*between)(World&);
        bool second_frame_writes;
    };
    const Case cases[] = {
        {"nothing", [](World&) {}, false},
        {"a repaint", [](World& w) { w.surface.take_changed(); }, false},
        {"a snowflake",
         [](World& w) { blit(w.surface, 8, 10, snowflake_picture(), 0, 0, 32, 32, BlitOp::Or); },
         true},
        {"a tree",
         [](World& w) { blit(w.surface, 4, 6, tree_picture(), 0, 0, 64, 85, BlitOp::Copy); }, true},
        {"a new surface size", [](World& w) { w.surface.resize(kW, kH); }, true},
        {"a scheme's other colour", [](World& w) { w.state.green = 200; }, true},
        {"a restart's new endpoints", [](World& w) { w.state.x1 = 30.2f; }, true},
        {"Lines in between",
         [](World& w) {
             LastFigure lines_last;
             draw_figure(DrawStyle::Lines, w.state, w.surface, lines_last);
         },
         true},
        {"Crosshatch instead", [](World& w) { w.style = DrawStyle::Crosshatch; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fast, plain;
        for (World* w : {&fast, &plain}) {
            w->state.x1 = 10.3f, w->state.y1 = 12.6f, w->state.x2 = 40.9f, w->state.y2 = 30.1f;
            w->state.red = 200, w->state.blue = 90;
        }
        LastFigure last;
        draw_figure(fast.style, fast.state, fast.surface, last);
        draw_plainly(plain.style, plain.state, plain.surface);
        c.between(fast);
        c.between(plain);
        // The next frame moves the corners within the same pixels.
        fast.state.x2 += 0.05f, plain.state.x2 += 0.05f;
        const std::uint64_t writes = fast.surface.writes();
        draw_figure(fast.style, fast.state, fast.surface, last);
        draw_plainly(plain.style, plain.state, plain.surface);
        EXPECT_EQ(fast.surface.writes() != writes, c.second_frame_writes);
        EXPECT_TRUE(same_pixels(fast.surface, plain.surface));
    }
}

// Frames of every style over a moving segment, with the colour changing now and then and
// things drawn over the figure: the same pictures as frames drawn one by one.
TEST(DrawFigureTest, SameOverManyFramesAsDrawingEveryCall) {
    constexpr int kW = 96;
    constexpr int kH = 72;
    std::mt19937 random(31);
    std::uniform_int_distribution<int> event(0, 199);
    for (const DrawStyle style :
         {DrawStyle::Lines, DrawStyle::Boxes, DrawStyle::Crosshatch, DrawStyle::Webs}) {
        SCOPED_TRACE(caption_of(row_of(style)));
        RenderState state;
        state.x1 = 5.5f, state.y1 = 60.25f, state.x2 = 33.0f, state.y2 = 8.75f;
        Image fast(kW, kH), plain(kW, kH);
        LastFigure last;
        for (int frame = 0; frame < 20000; ++frame) {
            draw_figure(style, state, fast, last);
            draw_plainly(style, state, plain);
            state.x1 += 0.011f, state.y1 -= 0.007f, state.x2 += 0.003f, state.y2 += 0.013f;
            switch (event(random)) {
                case 0:
                    state.red = static_cast<float>(frame % 256);
                    break;
                case 1:
                    for (Image* image : {&fast, &plain})
                        blit(*image, frame % kW - 16, frame % kH - 16, snowflake_picture(), 0, 0,
                             32, 32, BlitOp::Or);
                    break;
                default:
                    break;
            }
        }
        EXPECT_TRUE(same_pixels(fast, plain));
    }
}

}  // namespace
}  // namespace corvane
