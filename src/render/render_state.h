#pragma once

#include <cstdint>

#include "port/window_layer.h"

namespace corvane {

// The screensaver form's own variables. They start at zero and live as long as the
// program; the start-up routine and the frame stages keep them up to date.
struct RenderState {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;      // the segment's endpoints, pixels
    float vx1 = 0, vx2 = 0, vy1 = 0, vy2 = 0;  // their steps per frame
    float red = 0, green = 0, blue = 0;        // the colour, 0..255 between frames
    // The colour's drift per frame, before it is scaled by color_rate.
    float red_drift = 0, green_drift = 0, blue_drift = 0;
    float color_rate = 0;     // drift factor from the "Color change density" setting
    bool mouse_seen = false;  // a mouse position was recorded since the last start-up run
    std::int16_t last_mouse_x = 0, last_mouse_y = 0;  // -1: none recorded
    std::int32_t preview_host = 0;  // the preview host window; 0 outside preview mode
    ScreenRect preview_rect;
};

// The colour as it stood at the top of the frame, before the colour scheme touched it.
struct FrameStartColor {
    float red = 0, green = 0, blue = 0;
};

}  // namespace corvane
