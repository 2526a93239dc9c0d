#pragma once

#include <cstdint>
#include <vector>

#include "common/image.h"
#include "common/random.h"

namespace corvane {

inline constexpr int kSnowflakeCount = 30;

// A flake's place on the form and the form's pixels it last covered, which go back when
// it moves on.
struct Snowflake {
    float left = 0;
    float top = 0;
    Image background;
};

// The flakes of the screensaver form. They are made once and placed anew at every
// set-up of the render loop.
class Snowfall {
public:
    // Places flakes 0..last_flake at random columns, at or above the top edge.
    void set_up(std::int16_t last_flake, Random& random, const Image& surface);
    // One fall step for flakes 0..last_flake: restore, fall, sway, wrap, save, draw.
    void fall(std::int16_t last_flake, Random& random, Image& surface);

    const std::vector<Snowflake>& flakes() const { return flakes_; }

private:
    std::vector<Snowflake> flakes_;
};

// The evergreen tree stamped at a random place where it fits.
void stamp_tree(Random& random, Image& surface);

}  // namespace corvane
