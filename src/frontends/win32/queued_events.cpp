/*
 * Records each screensaver report as an event value in queue_, pushed unconditionally in arrival
 * order, until take moves the whole batch into the driver's queue.
 */
#include "frontends/win32/queued_events.h"

namespace corvane::win32 {

void QueuedEvents::take(EventQueue& queue) {
    // Appends after whatever the caller's queue already holds, keeping the order reports arrived
    // in.
    queue.insert(queue.end(), queue_.begin(), queue_.end());
    // Emptied so the next take returns only reports made after this one, never repeats.
    queue_.clear();
}

void QueuedEvents::key_down(Key key) {
    queue_.push_back(event::KeyDown{key});
}

void QueuedEvents::mouse_down() {
    queue_.push_back(event::MouseDown{});
}

void QueuedEvents::mouse_move(float x, float y) {
    queue_.push_back(event::MouseMove{x, y});
}

void QueuedEvents::click() {
    queue_.push_back(event::Click{});
}

void QueuedEvents::activated() {
    queue_.push_back(event::Activated{});
}

void QueuedEvents::preview_time_limit() {
    queue_.push_back(event::PreviewTimeLimit{});
}

void QueuedEvents::closed() {
    queue_.push_back(event::Closed{});
}

}  // namespace corvane::win32
