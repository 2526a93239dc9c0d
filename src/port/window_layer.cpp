/*
 * Rounds half the primary screen's pixel size to place the pointer at its centre.
 */
#include "port/window_layer.h"

#include "common/rounding.h"

namespace corvane {

void centre_cursor(Dialogs& dialogs) {
    std::int32_t x = 0, y = 0;
    round_to(static_cast<float>(dialogs.screen_width()) / 2.0f, x);
    round_to(static_cast<float>(dialogs.screen_height()) / 2.0f, y);
    dialogs.set_cursor_pos(x, y);
}

}  // namespace corvane
