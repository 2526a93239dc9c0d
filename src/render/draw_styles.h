#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/image.h"
#include "render/render_state.h"
#include "settings/option_tables.h"

namespace corvane {

// One drawing call: a straight line, or the outline of the axis-parallel box with these
// opposite corners. Coordinates are in pixels of the drawing surface.
struct Stroke {
    enum class Shape { Line, Box };
    Shape shape = Shape::Line;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const Stroke&, const Stroke&) = default;
};

// A frame's figure: its drawing calls in the order they are made, all in one colour.
struct Figure {
    static constexpr std::size_t kMaxStrokes = 16;  // "Webs"
    ColorRef color = 0;
    std::array<Stroke, kMaxStrokes> strokes = {};
    std::size_t count = 0;

    std::span<const Stroke> calls() const { return std::span(strokes).first(count); }
};

// The calls of the style for a surface of the given size, without drawing them; no
// calls for a style without a figure (Ellipses).
Figure plan_figure(DrawStyle style, const RenderState& state, float scale_width,
                   float scale_height);

// The boxes and colour of the figure drawn last, and the surface's write count right after
// it. Whatever else draws on the surface (snowflakes, trees, a new surface size) counts as
// a write; a restart, a style or a scheme change brings other boxes or another colour.
// Each of these makes the next figure draw its boxes.
struct LastFigure {
    const Image* surface = nullptr;
    std::uint64_t writes = 0;
    ColorRef color = 0;
    std::array<BoxOutline, Figure::kMaxStrokes> boxes = {};
    std::size_t box_count = 0;
};

// Draws the segment and its mirror images in the style, in the current colour.
// Boxes whose outlines and colour equal the last figure's, with nothing drawn on the
// surface since, are there already and are not drawn again: a frame of "Boxes" whose
// corners round to the same pixels is skipped.
void draw_figure(DrawStyle style, const RenderState& state, Image& surface, LastFigure& last);

}  // namespace corvane
