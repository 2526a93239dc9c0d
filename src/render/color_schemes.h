#pragma once

#include "render/render_state.h"
#include "settings/option_tables.h"

namespace corvane {

// Shapes this frame's drawing colour, or steers the drift, by the scheme.
void apply_color_scheme(ColorScheme scheme, const FrameStartColor& start, RenderState& state);

}  // namespace corvane
