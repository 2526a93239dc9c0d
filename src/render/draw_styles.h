#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "common/image.h"
#include "platform/forms.h"
#include "render/render_state.h"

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

// The calls of the selected style for a surface of the given size, without drawing them;
// no calls when no style is selected.
Figure plan_figure(const Form& form2, const RenderState& state, float scale_width,
                   float scale_height);

// Draws the segment and its mirror images in the selected style, in the current colour.
void draw_figure(const Form& form2, const RenderState& state, Image& surface);

}  // namespace corvane
