#include "render/draw_styles.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/rounding.h"
#include "settings/option_tables.h"

namespace corvane {

namespace {

struct Point {
    float x = 0, y = 0;
};

// Builds a figure from the segment's images in the surface's two centre lines.
class FigureBuilder {
public:
    FigureBuilder(Figure& figure, float width, float height)
        : figure_(figure), width_(width), height_(height) {}

    // A point, then its mirror images: horizontal, vertical, and through the centre.
    std::array<Point, 4> images(Point a) const {
        return {{a, {width_ - a.x, a.y}, {a.x, height_ - a.y}, {width_ - a.x, height_ - a.y}}};
    }

    void add(Stroke::Shape shape, Point a, Point b) {
        figure_.strokes[figure_.count++] = {shape, a.x, a.y, b.x, b.y};
    }

    // The segment a-b and its three mirror images.
    void add_mirrored(Stroke::Shape shape, Point a, Point b) {
        const auto from = images(a);
        const auto to = images(b);
        for (std::size_t i = 0; i < from.size(); ++i) add(shape, from[i], to[i]);
    }

private:
    Figure& figure_;
    float width_;
    float height_;
};

Point first_point(const RenderState& s) {
    return {s.x1, s.y1};
}
Point second_point(const RenderState& s) {
    return {s.x2, s.y2};
}

void lines(FigureBuilder& b, const RenderState& s) {
    b.add_mirrored(Stroke::Shape::Line, first_point(s), second_point(s));
}

void boxes(FigureBuilder& b, const RenderState& s) {
    b.add_mirrored(Stroke::Shape::Box, first_point(s), second_point(s));
}

// Each box with both its diagonals.
void crosshatch(FigureBuilder& b, const RenderState& s) {
    boxes(b, s);
    lines(b, s);
    b.add_mirrored(Stroke::Shape::Line, {s.x1, s.y2}, {s.x2, s.y1});
}

// Every image of the first point joined to every image of the second.
void webs(FigureBuilder& b, const RenderState& s) {
    for (const Point start : b.images(first_point(s))) {
        for (const Point end : b.images(second_point(s))) b.add(Stroke::Shape::Line, start, end);
    }
}

// "Ellipses" has no figure.
void no_figure(FigureBuilder&, const RenderState&) {}

// Indexed by draw style.
constexpr std::array<void (*)(FigureBuilder&, const RenderState&), kDrawStyles.size()> kFigures = {
    lines, boxes, crosshatch, webs, no_figure};
// A style added to the table without a figure would leave its entry empty.
static_assert(std::ranges::none_of(kFigures, [](auto figure) { return figure == nullptr; }));

// Channels are kept as reals; a drawing colour takes the nearest integers, halves to even.
std::uint32_t channel(float c) {
    return static_cast<std::uint32_t>(round_half_even(c));
}

}  // namespace

Figure plan_figure(DrawStyle style, const RenderState& state, float scale_width,
                   float scale_height) {
    Figure figure;
    figure.color = rgb(channel(state.red), channel(state.green), channel(state.blue));
    FigureBuilder builder(figure, scale_width, scale_height);
    kFigures[static_cast<std::size_t>(style)](builder, state);
    return figure;
}

void draw_figure(DrawStyle style, const RenderState& state, Image& surface, LastFigure& last) {
    const Figure figure = plan_figure(style, state, static_cast<float>(surface.width()),
                                      static_cast<float>(surface.height()));
    // All calls are in one colour, so the boxes may go first, together, and the lines after.
    std::array<BoxOutline, Figure::kMaxStrokes> boxes;
    std::size_t box_count = 0;
    for (const Stroke& s : figure.calls()) {
        if (s.shape != Stroke::Shape::Box) continue;
        if (const auto outline = box_outline(surface, s.x1, s.y1, s.x2, s.y2))
            boxes[box_count++] = *outline;
    }
    const std::span<const BoxOutline> outlines = std::span(boxes).first(box_count);
    // The last figure's boxes are still there, in this colour, when nothing has been
    // drawn since: only what differs from them is stored.
    if (last.surface == &surface && last.writes == surface.writes() && last.color == figure.color) {
        draw_outlines_over(surface, outlines, std::span(last.boxes).first(last.box_count),
                           figure.color);
    } else {
        draw_outlines(surface, outlines, figure.color);
    }
    for (const Stroke& s : figure.calls()) {
        if (s.shape == Stroke::Shape::Line)
            draw_line(surface, s.x1, s.y1, s.x2, s.y2, figure.color);
    }
    last = {&surface, surface.writes(), figure.color, boxes, box_count};
}

}  // namespace corvane
