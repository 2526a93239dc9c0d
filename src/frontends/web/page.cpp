// The page's front end: the screensaver on a canvas, run one slice of frames at a time by
// the page's script (page.js) through the driver. Nothing here loops beyond a slice: the browser
// gets its thread back after each, which also lets it run the optimised code of the program.
#include <emscripten/emscripten.h>
#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frontends/web/page_options.h"
#include "frontends/web/page_texts.h"
#include "frontends/web/web_window_layer.h"
#include "host/screensaver.h"
#include "host/screensaver_form.h"
#include "port/driver.h"
#include "port/local_clock.h"

namespace {

using namespace corvane;
using namespace corvane::web;

// What a slice ends with, for the script.
enum SliceResult : int {
    kMoreDue = 0,  // the slice's time is up with frames still due: run another slice
    kWaiting = 1,  // nothing due yet: the next animation frame runs the next slice
    kStill = 2,    // the frames of a still are drawn: hold the picture
    kEnded = 3,    // the input watch ended the screensaver
};

DriverPort::Nanoseconds nanoseconds_now() {
    return static_cast<DriverPort::Nanoseconds>(emscripten_get_now() * 1e6);
}

// A stored pixel is 0x00RRGGBB; the canvas takes the bytes R, G, B, A in memory order, that
// is 0xAABBGGRR, and an opaque A.
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

void to_canvas_bytes(const std::uint32_t* from, std::uint32_t* to, int count) {
    int x = 0;
#ifdef __wasm_simd128__
    // Four pixels at a time: bytes B, G, R, 0 become R, G, B, 255.
    const v128_t opaque = wasm_i32x4_splat(static_cast<std::int32_t>(kOpaqueBlack));
    for (; x + 4 <= count; x += 4) {
        const v128_t p = wasm_v128_load(from + x);
        wasm_v128_store(to + x, wasm_v128_or(wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9,
                                                                8, 11, 14, 13, 12, 15),
                                             opaque));
    }
#endif
    for (; x < count; ++x) {
        const std::uint32_t p = from[x];
        to[x] = kOpaqueBlack | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
}

// The page as the driver's port: the browser's clock, and the canvas's bytes as what is
// presented. The script owns the loop: it runs a slice of due frames at each animation
// frame and then presents, and it hands input over between slices.
class Page final : public DriverPort {
public:
    Page(const CommandOptions& options, int width, int height, bool reduced_motion)
        : options_(options), reduced_motion_(reduced_motion), layer_(width, height, options.seed) {
        start();
    }

    // A fresh screensaver on the page's surface, as a program that has just started.
    void start() {
        driver_.reset();
        form_.reset();
        form_ = std::make_unique<ScreensaverForm>(layer_.roles(), std::string{}, options_.settings);
        driver_ = std::make_unique<Driver>(*this, layer_.surface(), *form_, options_.frames);
        layer_.count_frames_of(*driver_);
        driver_->start();
    }

    Driver& driver() { return *driver_; }
    const Image& picture() { return layer_.surface(); }
    // The picture as the canvas's RGBA bytes, kept up to date where it was presented.
    std::uint32_t* canvas_bytes() {
        const std::size_t size = static_cast<std::size_t>(picture().width()) *
                                 static_cast<std::size_t>(picture().height());
        if (canvas_bytes_.size() != size) canvas_bytes_.assign(size, kOpaqueBlack);
        return canvas_bytes_.data();
    }
    // The areas of the last present: left, top, width and height each.
    const std::vector<std::int32_t>& presented() const { return presented_; }

    Nanoseconds now() override { return nanoseconds_now(); }
    // A browser does not tell a page its processor time; the clock stands in.
    Nanoseconds processor_time() override { return nanoseconds_now(); }
    // The script hands input to the driver as it comes, between slices.
    void poll_events(EventQueue&) override {}
    bool ready_to_present() override { return true; }
    void present(const Image& picture, std::span<const PixelRect> areas) override;
    // The script presents once per animation frame, when the browser is ready for one.
    Nanoseconds refresh_period() override { return 0; }
    // A hidden page gets no animation frames, and the script then schedules none.
    bool anyone_can_see() override { return true; }
    bool less_motion() override { return reduced_motion_; }

private:
    CommandOptions options_;
    bool reduced_motion_;
    WebWindowLayer layer_;
    std::unique_ptr<ScreensaverForm> form_;
    std::unique_ptr<Driver> driver_;
    std::vector<std::uint32_t> canvas_bytes_;
    std::vector<std::int32_t> presented_;
};

void Page::present(const Image& picture, std::span<const PixelRect> areas) {
    presented_.clear();
    std::uint32_t* const out = canvas_bytes();
    const std::size_t stride = static_cast<std::size_t>(picture.width());
    for (const PixelRect& area : areas) {
        const int width = area.right - area.left;
        for (int y = area.top; y < area.bottom; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * stride + area.left;
            to_canvas_bytes(picture.pixels() + at, out + at, width);
        }
        presented_.insert(presented_.end(), {area.left, area.top, width, area.bottom - area.top});
    }
}

Page* g_page = nullptr;
std::string g_message;
std::string g_texts;

}  // namespace

extern "C" {

// Starts the screensaver with the address's query on a canvas of width x height device
// pixels. False when the query is bad: corvane_message() says why.
EMSCRIPTEN_KEEPALIVE int corvane_open(const char* query, int width, int height,
                                      int reduced_motion) {
    delete g_page;
    g_page = nullptr;
    const ParsedQuery parsed = parse_query(query);
    if (const auto* bad = std::get_if<BadParameter>(&parsed)) {
        g_message = bad->message;
        return 0;
    }
    g_message.clear();
    g_page = new Page(std::get<CommandOptions>(parsed), width, height, reduced_motion != 0);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* corvane_message() {
    return g_message.c_str();
}

// Whether today, the browser's date, is in the holiday season: the panel offers the extras
// and the information overlay dresses for it then.
EMSCRIPTEN_KEEPALIVE int corvane_in_holiday_season() {
    return is_holiday_season(local_date()) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* corvane_texts() {
    if (g_texts.empty()) g_texts = page_texts_json();
    return g_texts.c_str();
}

// Runs the frames that are due, for about slice_ms milliseconds at most.
EMSCRIPTEN_KEEPALIVE int corvane_run(double slice_ms) {
    if (!g_page) return kEnded;
    const auto deadline = nanoseconds_now() + static_cast<DriverPort::Nanoseconds>(slice_ms * 1e6);
    switch (g_page->driver().run_until(deadline)) {
        case Driver::Slice::MoreDue:
            return kMoreDue;
        case Driver::Slice::Waiting:
        case Driver::Slice::Resting:
        case Driver::Slice::AwaitingEvents:
            return kWaiting;
        case Driver::Slice::Still:
            return kStill;
        case Driver::Slice::Ended:
        case Driver::Slice::Stopped:
            return kEnded;
    }
    return kEnded;
}

// The picture as the canvas's RGBA bytes: its address; corvane_present keeps it up to date.
// It moves when the canvas's size changes or the memory grows.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* corvane_canvas_bytes() {
    return g_page ? g_page->canvas_bytes() : nullptr;
}

// The areas drawn since the last call: each is brought up to date in corvane_canvas_bytes()
// and listed as left, top, width and height. Returns the list's address; its count in
// corvane_presented_count().
EMSCRIPTEN_KEEPALIVE const std::int32_t* corvane_present() {
    if (!g_page) return nullptr;
    g_page->driver().present();
    return g_page->presented().data();
}

EMSCRIPTEN_KEEPALIVE int corvane_presented_count() {
    return g_page ? static_cast<int>(g_page->presented().size() / 4) : 0;
}

// The canvas has a new size: the picture starts over on it.
EMSCRIPTEN_KEEPALIVE void corvane_resize(int width, int height) {
    if (g_page) g_page->driver().deliver(event::Resized{width, height});
}

// After the input watch has ended the screensaver: a fresh one for the next round.
EMSCRIPTEN_KEEPALIVE void corvane_next_round() {
    if (g_page) g_page->start();
}

// A panel of the page shows, or the mouse moved while one does (then corvane_mouse_move
// follows): the next movement only records where the mouse is.
EMSCRIPTEN_KEEPALIVE void corvane_panel_shown() {
    if (g_page) g_page->driver().deliver(event::PanelShown{});
}

// A key other than Space and F1, which the page's panels answer.
EMSCRIPTEN_KEEPALIVE void corvane_key_down() {
    if (g_page) g_page->driver().deliver(event::KeyDown{Key::Other});
}

EMSCRIPTEN_KEEPALIVE void corvane_mouse_down() {
    if (g_page) g_page->driver().deliver(event::MouseDown{});
}

EMSCRIPTEN_KEEPALIVE void corvane_mouse_move(double x, double y) {
    if (g_page)
        g_page->driver().deliver(event::MouseMove{static_cast<float>(x), static_cast<float>(y)});
}

// Frames since the screensaver (re)started.
EMSCRIPTEN_KEEPALIVE double corvane_frames() {
    return g_page ? static_cast<double>(g_page->driver().frames()) : 0;
}

// Frames per second; 0 is unlimited.
EMSCRIPTEN_KEEPALIVE int corvane_pace() {
    return g_page ? g_page->driver().pace() : 0;
}

}  // extern "C"
