#pragma once

// What a present tells the compositor has changed. A wlroots compositor (sway) that is
// told of more than a few rectangles at once (those of the last present and the one
// before, as its buffers alternate) draws the one rectangle round them all: a figure's
// four mirror images towards the corners would then cost it the whole screen. The many
// fine areas of a present are joined into a few rectangles, each round areas that lie
// close together.

#include <span>
#include <vector>

#include "common/image.h"

namespace corvane::wayland {

// At most `most` (at least 1) rectangles that cover every one of `areas`: areas closer
// than a gap are joined, the gap growing until few enough are left.
std::vector<PixelRect> fewer_rectangles(std::span<const PixelRect> areas, std::size_t most);

}  // namespace corvane::wayland
