#pragma once

#include <cstdint>

#include "platform/window_layer.h"

namespace corvane {

// The screensaver form's own variables. They start at zero and live as long as the
// program; the start-up routine and the frame stages keep them up to date.
struct RenderState {
    float X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;      // the segment's endpoints, pixels
    float VX1 = 0, VX2 = 0, VY1 = 0, VY2 = 0;  // their steps per frame
    float Red = 0, Green = 0, Blue = 0;        // the colour, 0..255 between frames
    float VRed = 0, VGreen = 0, VBlue = 0;     // the colour's drift per frame before ColorRate
    float ColorRate = 0;     // drift factor from the "Color change density" scroll bar
    bool MouseSeen = false;  // a mouse position was recorded since the last start-up run
    std::int16_t LastMouseX = 0, LastMouseY = 0;  // -1: none recorded
    std::int32_t PreviewParent = 0;               // the preview host window; 0 outside preview mode
    ScreenRect PreviewRect;
};

// The colour as it stood at the top of the frame, before the colour scheme touched it.
struct FrameStartColor {
    float Red = 0, Green = 0, Blue = 0;
};

}  // namespace corvane
