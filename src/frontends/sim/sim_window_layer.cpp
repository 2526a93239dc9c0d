/*
 * Implements the simulated window layer. run() drives a ScreensaverForm through start() and
 * step(), and each frame drawn to its end or each Wait leads to yield(). yield() moves the
 * simulated millisecond clock, fires the preview timer and delivers scripted events through
 * deliver(), either to the listened ScreensaverEvents or to forms currently shown. File calls use
 * real files under the two caller-given folders: writes are refused for a folder marked unwritable
 * and otherwise go through a temporary file renamed into place. Dialog calls keep forms_ by name
 * and showing_ by pointer, and the remaining system calls are recorded in public members for the
 * caller to inspect.
 */
#include "frontends/sim/sim_window_layer.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "host/screensaver_form.h"

namespace corvane::sim {

namespace fs = std::filesystem;

// The surface starts at the full screen size; fit_hidden() later shrinks it to a preview window.
SimWindowLayer::SimWindowLayer(int screen_width, int screen_height, fs::path program_folder,
                               fs::path user_folder)
    : screen_width_(screen_width),
      screen_height_(screen_height),
      program_folder_(std::move(program_folder)),
      user_folder_(std::move(user_folder)),
      surface_(screen_width, screen_height) {}

// Checks run after every turn in this order: stall, program end, then frame limit. With
// frame_limit 3 and three GoOn steps, yields reaches 3 after the third step and run() returns
// FrameLimit. Yields made during a Wait still count, but the limit is only looked at after a turn
// that was not a Wait.
Ending SimWindowLayer::run(ScreensaverForm& form) {
    for (Next next = start(form); next != Next::End; next = step(form)) {
        // A stall wins over every other ending, because a Wait that nothing can end would loop
        // forever.
        if (stalled_) return Ending::Stalled;
        if (program_ended()) return Ending::Ended;
        // The frame limit counts the frames' yields: it is looked at after a frame.
        if (next != Next::Wait && frame_limit && yields >= *frame_limit) return Ending::FrameLimit;
    }
    // Reached only when start() or step() returned End.
    return Ending::Ended;
}

Next SimWindowLayer::start(ScreensaverForm& form) {
    const Next next = form.start();
    // A start that says GoOn does not yield, so yield 1 comes from the first step.
    if (next == Next::Wait) yield_while_waiting();
    return next;
}

// A frame drawn to its end yields; one cut short by a restart that starts over does not.
Next SimWindowLayer::step(ScreensaverForm& form) {
    const Next next = form.step();
    if (next == Next::GoOn)
        yield();
    else if (next == Next::Wait)
        yield_while_waiting();
    return next;
}

// An empty script means no event can ever end the Wait. Events queued for later yields still
// count, since every Wait yields once and so the yield count eventually reaches them.
void SimWindowLayer::yield_while_waiting() {
    if (script_.empty())
        stalled_ = true;
    else
        yield();
}

// --- Files

std::string SimWindowLayer::path(Place place, std::string_view name) {
    // The program folder is only named, never created.
    if (place == Place::ProgramFolder) return (program_folder_ / name).string();
    std::error_code ignored;
    // A failure to create the folder is ignored here and shows up when a file in it cannot be
    // opened. An unwritable user folder is never created.
    if (user_folder_writable) fs::create_directories(user_folder_, ignored);
    return (user_folder_ / name).string();
}

std::string SimWindowLayer::path_in(const std::string& folder, std::string_view name) {
    // An empty folder gives an empty path rather than the bare name.
    return folder.empty() ? std::string{} : (fs::path(folder) / name).string();
}

bool SimWindowLayer::writable(const fs::path& path) const {
    // The comparison is lexical only: no symlinks are resolved and the disk is not consulted.
    const fs::path folder = path.parent_path().lexically_normal();
    if (folder == program_folder_.lexically_normal()) return program_folder_writable;
    if (folder == user_folder_.lexically_normal()) return user_folder_writable;
    // Folders other than the two configured ones are treated as writable.
    return true;
}

bool SimWindowLayer::file_exists(const std::string& path) {
    std::error_code ignored;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    return fs::is_regular_file(fs::path(path), ignored);
}

std::optional<std::string> SimWindowLayer::read_file(const std::string& path,
                                                     std::size_t max_bytes) {
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) return std::nullopt;
    // The buffer is max_bytes long and then cut to what was read. A longer file is truncated at
    // max_bytes, and an empty file gives an empty string, not nullopt.
    std::string text(max_bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(max_bytes));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool SimWindowLayer::write_file(const std::string& path, std::string_view bytes) {
    const fs::path target = fs::path(path);
    // Refused before any file is touched.
    if (!writable(target)) return false;
    // As on Windows: one temporary name per file, overwritten by the next save; what
    // cannot be opened as that file (a folder) is not ours and stays.
    const fs::path temporary = fs::path(temporary_file_for(path));
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // When the temporary cannot be opened, nothing was created and nothing is removed.
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    std::error_code error;
    // The rename happens only when both the write and the close succeeded, and it replaces an
    // existing target.
    if (out) fs::rename(temporary, target, error);
    const bool replaced = out && !error;
    // On any failure the temporary is removed. The result of that removal lands in error and is
    // not looked at.
    if (!replaced) fs::remove(temporary, error);
    return replaced;
}

// --- The screensaver form

void SimWindowLayer::show_full_screen() {
    full_screen = visible = maximized = true;
    surface_.resize(screen_width_, screen_height_);
}

std::optional<ScreenRect> SimWindowLayer::window_rect(std::int32_t window) {
    const auto found = windows.find(window);
    if (found == windows.end()) return std::nullopt;
    return found->second;
}

// Each call counts as one preview set-up and hides the form.
void SimWindowLayer::fit_hidden(const ScreenRect& rect) {
    placed_at = rect;
    ++preview_set_ups;
    visible = maximized = false;
    // An inverted rectangle gives a zero size: for example, left 10 and right 5 give a width of 0.
    const int width = rect.right > rect.left ? rect.right - rect.left : 0;
    const int height = rect.bottom > rect.top ? rect.bottom - rect.top : 0;
    // A repeated preview set-up over the same window keeps what was drawn.
    if (width != surface_.width() || height != surface_.height()) surface_.resize(width, height);
}

// The first firing is one interval after the current simulated time. With now at 40 ms and 100 ms
// asked for, it is due at 140.
void SimWindowLayer::start_preview_timer(int milliseconds) {
    preview_timer_ms = milliseconds;
    timer_interval_ms_ = milliseconds;
    timer_due_ms_ = now_ms_ + milliseconds;
}

// Only windows known in windows are recorded; the image itself is not kept.
void SimWindowLayer::copy_to_window(std::int32_t window, const Image&, int width, int height) {
    if (windows.contains(window)) copies.push_back({window, width, height});
}

void SimWindowLayer::set_window_pixel(std::int32_t window, int x, int y, ColorRef color) {
    if (windows.contains(window)) pixels_set.push_back({window, x, y, color});
}

// The order is clock, then timer, then scripted events, then on_yield.
void SimWindowLayer::yield() {
    ++yields;
    now_ms_ += milliseconds_per_yield;
    // The timer fires at most once per yield and is rescheduled from the time it fired. With 1 ms
    // yields, a 100 ms interval and the timer started at 0, it fires on yields 100, 200 and so on.
    if (timer_due_ms_ && now_ms_ >= *timer_due_ms_ && !program_ended()) {
        timer_due_ms_ = now_ms_ + timer_interval_ms_;
        if (events_) events_->preview_time_limit();
    }
    // The multimap keeps events ordered by yield number, so overdue ones are delivered too. Each
    // event is taken off before delivery, so begin() is read afresh whatever the handler does.
    // Events stay queued once the program has ended.
    while (!program_ended() && !script_.empty() && script_.begin()->first <= yields) {
        const Event event = script_.begin()->second;
        script_.erase(script_.begin());
        deliver(event);
    }
    if (on_yield) on_yield(yields);
}

// Does nothing without a listener. Form events reach only a form that is registered and shown.
void SimWindowLayer::deliver(const Event& event) {
    struct Deliver {
        SimWindowLayer& layer;
        void operator()(const KeyDown& e) { layer.events_->key_down(e.key); }
        void operator()(const MouseMove& e) { layer.events_->mouse_move(e.x, e.y); }
        void operator()(const MouseDown&) { layer.events_->mouse_down(); }
        void operator()(const Click&) { layer.events_->click(); }
        void operator()(const Activate&) { layer.events_->activated(); }
        void operator()(const CloseScreensaver&) { layer.events_->closed(); }
        void operator()(const PressButton& e) {
            if (Form* f = layer.form(e.form); f && layer.is_showing(*f))
                f->events().button_clicked(e.control);
        }
        void operator()(const SelectControl& e) {
            // value_changed_by_user is sent only when set_value accepts the value.
            if (Form* f = layer.form(e.form);
                f && layer.is_showing(*f) && f->set_value(e.control, e.value))
                f->events().value_changed_by_user(e.control);
        }
        void operator()(const CloseWindow& e) {
            if (Form* f = layer.form(e.form); f && layer.is_showing(*f))
                f->events().closed_by_user();
        }
    };
    if (events_) std::visit(Deliver{*this}, event);
}

// --- Dialogs

Form* SimWindowLayer::form(std::string_view form_name) const {
    // The transparent comparator lets a string_view be looked up without building a string.
    const auto found = forms_.find(form_name);
    return found == forms_.end() ? nullptr : found->second;
}

bool SimWindowLayer::showing(std::string_view form_name) const {
    const Form* f = form(form_name);
    if (!f) return false;
    const auto found = showing_.find(f);
    return found != showing_.end() && found->second;
}

// Registering by design name replaces an earlier form of the same name. activated is sent only
// when the form goes from hidden to shown, so showing it again does not repeat it.
void SimWindowLayer::show(Form& form) {
    forms_[std::string(form.design().name)] = &form;
    shown_forms.emplace_back(form.design().name);
    const bool was_showing = showing_[&form];
    showing_[&form] = true;
    if (!was_showing) form.events().activated();
}

// No nested loop runs here: a modal form returns at once, just like a modeless one.
void SimWindowLayer::show_modal(Form& form) {
    show(form);
}

void SimWindowLayer::show_modeless(Form& form) {
    show(form);
}

void SimWindowLayer::hide(Form& form) {
    // A form hidden before it was ever shown can still be found by name afterwards.
    forms_[std::string(form.design().name)] = &form;
    const bool was_showing = std::exchange(showing_[&form], false);
    // The screensaver form is the active window again once a dialog over it goes.
    if (was_showing && visible && events_) events_->activated();
}

// Closing is the same as hiding; the form stays registered.
void SimWindowLayer::close(Form& form) {
    hide(form);
}

bool SimWindowLayer::is_showing(const Form& form) {
    const auto found = showing_.find(&form);
    return found != showing_.end() && found->second;
}

// --- The outside world

RegistryValue SimWindowLayer::read_registry(std::string_view key, std::string_view value_name,
                                            std::size_t buffer_size) {
    const auto found = registry.find({std::string(key), std::string(value_name)});
    // A missing value carries type 0 and no data.
    if (found == registry.end()) return {RegistryValue::Answer::Missing, 0, {}};
    // TooLarge keeps the type but drops the data, so the caller can see what kind of value did not
    // fit.
    if (found->second.data.size() > buffer_size)
        return {RegistryValue::Answer::TooLarge, found->second.type, {}};
    return found->second;
}

bool SimWindowLayer::start_program(const std::string& path) {
    // An empty path, or programs_start set to false, is refused and not recorded.
    if (!programs_start || path.empty()) return false;
    started_programs.push_back(path);
    return true;
}

void SimWindowLayer::message_box(const std::string& text, const std::string& title) {
    message_boxes.emplace_back(text, title);
}

void SimWindowLayer::open_page(Form&, const std::string& path) {
    opened_pages.push_back(path);
}

}  // namespace corvane::sim
