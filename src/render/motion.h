#pragma once

#include <cstdint>

#include "render/render_state.h"

namespace corvane {

// The drift factor for a "Color change density" of 0..100.
float color_rate(std::int16_t density);

// Moves the endpoints one step, bouncing off the drawing area's edges.
void move_endpoints(RenderState& state, float scale_width, float scale_height);

// Restores the frame-start colour, then drifts it one step, reflecting at 0 and 255.
void drift_color(RenderState& state, const FrameStartColor& start);

}  // namespace corvane
