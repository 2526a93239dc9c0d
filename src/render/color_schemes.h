#pragma once

#include "platform/forms.h"
#include "render/render_state.h"

namespace corvane {

// Shapes this frame's drawing colour, or steers the drift, by the selected scheme.
void apply_color_scheme(const Form& form2, const FrameStartColor& start, RenderState& state);

}  // namespace corvane
