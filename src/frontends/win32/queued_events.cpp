#include "frontends/win32/queued_events.h"

namespace corvane::win32 {

void QueuedEvents::take(EventQueue& queue) {
    queue.insert(queue.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

bool QueuedEvents::deliver_at_once(bool at_once) {
    const bool before = at_once_;
    at_once_ = at_once;
    return before;
}

void QueuedEvents::key_down(Key key) {
    if (at_once_ && program_)
        program_->key_down(key);
    else
        queue_.push_back(event::KeyDown{key});
}

void QueuedEvents::mouse_down() {
    if (at_once_ && program_)
        program_->mouse_down();
    else
        queue_.push_back(event::MouseDown{});
}

void QueuedEvents::mouse_move(float x, float y) {
    if (at_once_ && program_)
        program_->mouse_move(x, y);
    else
        queue_.push_back(event::MouseMove{x, y});
}

void QueuedEvents::click() {
    if (at_once_ && program_)
        program_->click();
    else
        queue_.push_back(event::Click{});
}

void QueuedEvents::activated() {
    if (at_once_ && program_)
        program_->activated();
    else
        queue_.push_back(event::Activated{});
}

void QueuedEvents::preview_time_limit() {
    if (at_once_ && program_)
        program_->preview_time_limit();
    else
        queue_.push_back(event::PreviewTimeLimit{});
}

void QueuedEvents::closed() {
    if (at_once_ && program_)
        program_->closed();
    else
        queue_.push_back(event::Closed{});
}

}  // namespace corvane::win32
