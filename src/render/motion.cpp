#include "render/motion.h"

#include <cmath>

namespace corvane {

namespace {

// Every 10 steps of the density multiply the rate by this; 0 gives 1/179.
constexpr double kRateGrowthPer10 = 2.512;
constexpr double kDensityStep = 10;
constexpr double kSlowestRateDivisor = 179;

constexpr float kMaxChannel = 255;

// The velocity's sign is forced back towards the area, never flipped, so a point that
// has strayed several steps outside walks straight back in. The point itself may overshoot.
void step_coordinate(float& c, float& v, float limit) {
    c += v;
    if (c < 0) v = std::fabs(v);
    if (c > limit) v = -std::fabs(v);
}

// Unlike the endpoints, a channel is held at the edge it crossed, so a colour stays a colour.
void drift_channel(float& c, float& drift, float rate) {
    c = static_cast<float>(static_cast<double>(drift) * rate + c);
    if (c < 0) {
        c = 0;
        drift = std::fabs(drift);
    }
    if (c > kMaxChannel) {
        c = kMaxChannel;
        drift = -std::fabs(drift);
    }
}

}  // namespace

float color_rate(std::int16_t density) {
    return static_cast<float>(std::pow(kRateGrowthPer10, density / kDensityStep) /
                              kSlowestRateDivisor);
}

void move_endpoints(RenderState& state, float scale_width, float scale_height) {
    step_coordinate(state.x1, state.vx1, scale_width);
    step_coordinate(state.x2, state.vx2, scale_width);
    step_coordinate(state.y1, state.vy1, scale_height);
    step_coordinate(state.y2, state.vy2, scale_height);
}

void drift_color(RenderState& state, const FrameStartColor& start) {
    // A scheme's overwrite is for one frame's drawing only; the drift goes on from the
    // colour the frame started with.
    state.red = start.red;
    state.green = start.green;
    state.blue = start.blue;
    drift_channel(state.red, state.red_drift, state.color_rate);
    drift_channel(state.green, state.green_drift, state.color_rate);
    drift_channel(state.blue, state.blue_drift, state.color_rate);
}

}  // namespace corvane
