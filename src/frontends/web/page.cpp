// The page's driver: the screensaver on a canvas, driven one slice of frames at a time by
// the page's script (page.js). Nothing here loops beyond a slice: the browser gets its
// thread back after each, which also lets it run the optimised code of the program.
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
#include "port/frame_pacer.h"
#include "port/local_clock.h"

namespace {

using namespace corvane;
using namespace corvane::web;

// What a slice ends with, for the script.
enum SliceResult : int {
    kMoreDue = 0,  // the slice's time is up with frames still due: run another slice
    kWaiting = 1,  // nothing due before corvane_due_in_ms()
    kStill = 2,    // the frames of a still are drawn: hold the picture
    kEnded = 3,    // the input watch ended the screensaver
};

// An unpaced slice reads the clock only every this many frames.
constexpr int kFramesPerClockRead = 32;
// However the clock behaves, a slice returns after this many frames.
constexpr int kMostFramesPerSlice = 100000;

struct Page {
    CommandOptions options;
    std::unique_ptr<WebWindowLayer> layer;
    std::unique_ptr<ScreensaverForm> form;
    FramePacer pacer;
    // The picture as the canvas's RGBA bytes, kept up to date where it changed, and the
    // areas changed since the last present (left, top, width, height each).
    std::vector<std::uint32_t> canvas_bytes;
    std::vector<PixelRect> areas;
    std::vector<std::int32_t> presented;
};

Page* g_page = nullptr;
std::string g_message;
std::string g_texts;

FramePacer::Nanoseconds nanoseconds_now() {
    return static_cast<FramePacer::Nanoseconds>(emscripten_get_now() * 1e6);
}

// The picture has just started over, all black: the page clears the canvas itself, so
// nothing needs presenting yet.
void black_canvas(Page& page) {
    page.layer->surface().take_changed();
}

// A fresh screensaver form on the page's surface, as a program that has just started.
void start_form(Page& page) {
    page.form.reset();
    page.layer->start_over();
    page.form = std::make_unique<ScreensaverForm>(page.layer->roles(), std::string{},
                                                  page.options.settings);
    page.layer->hand_input_to(*page.form);
    page.form->start();
    page.pacer.set_rate(page.pacer.rate());
    black_canvas(page);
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

bool still_drawn(const Page& page) {
    return page.options.frames && page.layer->frames() >= *page.options.frames;
}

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
    g_page = new Page;
    g_page->options = std::get<CommandOptions>(parsed);
    g_page->pacer.set_rate(pace_for(g_page->options.settings.speed, reduced_motion != 0));
    g_page->layer = std::make_unique<WebWindowLayer>(width, height, g_page->options.seed);
    start_form(*g_page);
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
    Page& page = *g_page;
    const double end = emscripten_get_now() + slice_ms;
    FramePacer::Nanoseconds now = nanoseconds_now();
    for (int n = 0; n < kMostFramesPerSlice; ++n) {
        if (page.form->ending()) return kEnded;
        if (still_drawn(page)) return kStill;
        if (!page.pacer.unlimited() || n % kFramesPerClockRead == kFramesPerClockRead - 1) {
            now = nanoseconds_now();
            if (static_cast<double>(now) / 1e6 >= end) return kMoreDue;
        }
        if (!page.pacer.take_frame(now)) return kWaiting;
        page.form->step();
    }
    return page.form->ending() ? kEnded : kMoreDue;
}

// How long until the next frame is due.
EMSCRIPTEN_KEEPALIVE double corvane_due_in_ms() {
    if (!g_page || g_page->pacer.unlimited()) return 0;
    return static_cast<double>(g_page->pacer.due_at() - nanoseconds_now()) / 1e6;
}

// The picture as the canvas's RGBA bytes: its address; corvane_present keeps it up to date.
// It moves when the canvas's size changes or the memory grows.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* corvane_canvas_bytes() {
    if (!g_page) return nullptr;
    Page& page = *g_page;
    const Image& surface = page.layer->surface();
    const std::size_t size =
        static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height());
    if (page.canvas_bytes.size() != size) page.canvas_bytes.assign(size, kOpaqueBlack);
    return page.canvas_bytes.data();
}

// The areas drawn since the last call: each is brought up to date in corvane_canvas_bytes()
// and listed as left, top, width and height. Returns the list's address; its count in
// corvane_presented_count().
EMSCRIPTEN_KEEPALIVE const std::int32_t* corvane_present() {
    if (!g_page) return nullptr;
    Page& page = *g_page;
    Image& surface = page.layer->surface();
    surface.take_changed_areas(page.areas);
    page.presented.clear();
    std::uint32_t* const out = const_cast<std::uint32_t*>(corvane_canvas_bytes());
    const std::size_t stride = static_cast<std::size_t>(surface.width());
    for (const PixelRect& area : page.areas) {
        const int width = area.right - area.left;
        for (int y = area.top; y < area.bottom; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * stride + area.left;
            to_canvas_bytes(surface.pixels() + at, out + at, width);
        }
        page.presented.insert(page.presented.end(),
                              {area.left, area.top, width, area.bottom - area.top});
    }
    return page.presented.data();
}

EMSCRIPTEN_KEEPALIVE int corvane_presented_count() {
    return g_page ? static_cast<int>(g_page->presented.size() / 4) : 0;
}

// The canvas has a new size: the picture starts over on it.
EMSCRIPTEN_KEEPALIVE void corvane_resize(int width, int height) {
    if (!g_page) return;
    g_page->layer->start_over();
    g_page->form->reshape(width, height);
    g_page->pacer.set_rate(g_page->pacer.rate());
    black_canvas(*g_page);
}

// After the input watch has ended the screensaver: a fresh one for the next round.
EMSCRIPTEN_KEEPALIVE void corvane_next_round() {
    if (!g_page) return;
    Image& surface = g_page->layer->surface();
    surface.resize(surface.width(), surface.height());
    start_form(*g_page);
}

// A panel of the page shows, or the mouse moved while one does (then corvane_mouse_move
// follows): the next movement only records where the mouse is.
EMSCRIPTEN_KEEPALIVE void corvane_panel_shown() {
    if (g_page) g_page->layer->panel_shown();
}

// A key other than Space and F1, which the page's panels answer.
EMSCRIPTEN_KEEPALIVE void corvane_key_down() {
    if (g_page) g_page->layer->key_down(Key::Other);
}

EMSCRIPTEN_KEEPALIVE void corvane_mouse_down() {
    if (g_page) g_page->layer->mouse_down();
}

EMSCRIPTEN_KEEPALIVE void corvane_mouse_move(double x, double y) {
    if (g_page) g_page->layer->mouse_move(static_cast<float>(x), static_cast<float>(y));
}

// Frames since the screensaver (re)started.
EMSCRIPTEN_KEEPALIVE double corvane_frames() {
    return g_page ? static_cast<double>(g_page->layer->frames()) : 0;
}

// Frames per second; 0 is unlimited.
EMSCRIPTEN_KEEPALIVE int corvane_pace() {
    return g_page ? g_page->pacer.rate() : 0;
}

}  // extern "C"
