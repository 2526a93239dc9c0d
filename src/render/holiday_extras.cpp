/*
 * Moves falling snowflakes over the form's drawing surface and stamps evergreen trees on it. Each
 * flake keeps the surface pixels it covers. At its next fall step it puts them back before it
 * moves, then saves the pixels at its new place and ORs the flake picture over them, so a flake
 * leaves no trail. Snowfall::set_up creates and places the flakes that Snowfall::fall later moves.
 */
#include "render/holiday_extras.h"

#include <cmath>

#include "common/rounding.h"
#include "render/holiday_pictures.h"

namespace corvane {

namespace {

// Picture copies take whole pixels: a real position is rounded half to even.
int pixel(float position) {
    std::int32_t p = 0;
    round_to(position, p);
    return p;
}

// A place at a random column where the flake fits, up to one form height above the top.
void place(Snowflake& flake, Random& random, const Image& surface) {
    const Image& picture = snowflake_picture();
    // next() is in [0, 1), so left falls in [0, surface width - picture width); with a surface 640
    // wide, a flake 16 wide and a draw of 0.5, left is 312.
    flake.left = random.next() * static_cast<float>(surface.width() - picture.width());
    // The negated draw puts top in (-(surface height - picture height), 0], so a flake starts at
    // or above the top edge and drifts into view.
    flake.top = -random.next() * static_cast<float>(surface.height() - picture.height());
}

}  // namespace

void Snowfall::set_up(std::int16_t last_flake, Random& random, const Image& surface) {
    for (int i = 0; i <= last_flake; ++i) {
        // Flakes are only ever added here, so a later set-up reuses the ones made before and just
        // places them anew.
        if (i >= static_cast<int>(flakes_.size())) flakes_.push_back({0, 0, snowflake_picture()});
        place(flakes_[i], random, surface);
    }
}

void Snowfall::fall(std::int16_t last_flake, Random& random, Image& surface) {
    const Image& picture = snowflake_picture();
    const int w = picture.width();
    const int h = picture.height();
    // The size bound makes a last_flake of -1, or a fall before any set-up, do nothing.
    for (int i = 0; i <= last_flake && i < static_cast<int>(flakes_.size()); ++i) {
        Snowflake& flake = flakes_[i];
        // The restore comes before the move, so the background saved below never contains the
        // flake itself.
        blit(surface, pixel(flake.left), pixel(flake.top), flake.background, 0, 0, w, h,
             BlitOp::Copy);
        flake.top = flake.top + 1.0f;
        // The sway is at most half a pixel per step and follows the flake's height; at top 157,
        // sin(1.57) is about 1, so the flake moves about 0.5 right.
        flake.left = static_cast<float>(flake.left + 0.5 * std::sin(flake.top / 100.0));
        // Past the bottom edge the flake is placed anew above the top, at a fresh random column.
        if (flake.top > static_cast<float>(surface.height())) place(flake, random, surface);
        blit(flake.background, 0, 0, surface, pixel(flake.left), pixel(flake.top), w, h,
             BlitOp::Copy);
        blit(surface, pixel(flake.left), pixel(flake.top), picture, 0, 0, w, h, BlitOp::Or);
    }
}

void stamp_tree(Random& random, Image& surface) {
    const Image& tree = tree_picture();
    std::int16_t x = 0, y = 0;
    // Flooring first keeps the corner whole and in [0, surface width - tree width), so the tree
    // never runs off the right or bottom edge.
    round_to(std::floor(random.next() * static_cast<float>(surface.width() - tree.width())), x);
    round_to(std::floor(random.next() * static_cast<float>(surface.height() - tree.height())), y);
    blit(surface, x, y, tree, 0, 0, tree.width(), tree.height(), BlitOp::Copy);
}

}  // namespace corvane
