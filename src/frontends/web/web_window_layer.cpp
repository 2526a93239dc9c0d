/*
 * Supplies the page's clock: the browser's local date and time, or a seeded clock advanced by the
 * driver's frame count.
 */
#include "frontends/web/web_window_layer.h"

#include "port/local_clock.h"

namespace corvane::web {

WebWindowLayer::WebWindowLayer(int width, int height, std::optional<std::int32_t> seed)
    : FullScreenSurface(width, height), seed_(seed) {}

// The browser's local date.
CalendarDate WebWindowLayer::today() {
    return local_date();
}

double WebWindowLayer::seconds_since_midnight() {
    // Without a driver the frame count is zero.
    const long frames = driver_ ? driver_->frames() : 0;
    return seed_ ? seeded_seconds_since_midnight(*seed_, frames) : local_seconds_since_midnight();
}

}  // namespace corvane::web
