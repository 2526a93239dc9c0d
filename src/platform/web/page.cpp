// The page's driver: the screensaver on a canvas, driven one slice of frames at a time by
// the page's script (page.js). Nothing here loops beyond a slice: the browser gets its
// thread back after each, which also lets it run the optimised code of the program.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "host/screensaver_form.h"
#include "platform/frame_pacer.h"
#include "platform/web/page_options.h"
#include "platform/web/page_texts.h"
#include "platform/web/web_window_layer.h"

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
    PageOptions options;
    std::unique_ptr<WebWindowLayer> layer;
    std::unique_ptr<ScreensaverForm> form;
    FramePacer pacer;
    std::vector<std::uint32_t> presented;  // the changed part, as the canvas's RGBA bytes
    std::int32_t present_rect[5] = {};     // left, top, width, height, address of the bytes
};

Page* g_page = nullptr;
std::string g_message;
std::string g_texts;

FramePacer::Nanoseconds nanoseconds_now() {
    return static_cast<FramePacer::Nanoseconds>(emscripten_get_now() * 1e6);
}

// A fresh screensaver form on the page's surface, as a program that has just started.
void start_form(Page& page) {
    page.form.reset();
    page.layer->start_over();
    page.form = std::make_unique<ScreensaverForm>(page.layer->roles(), std::string{},
                                                  page.options.settings);
    page.layer->listen(*page.form);
    page.form->start();
    page.pacer.set_rate(page.pacer.rate());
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
    g_page->options = std::get<PageOptions>(parsed);
    g_page->pacer.set_rate(frames_per_second(g_page->options, reduced_motion != 0));
    g_page->layer = std::make_unique<WebWindowLayer>(width, height, g_page->options.seed);
    start_form(*g_page);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* corvane_message() {
    return g_message.c_str();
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

// The part drawn since the last call as RGBA bytes: left, top, width, height and the
// bytes' address; null when nothing changed.
EMSCRIPTEN_KEEPALIVE const std::int32_t* corvane_present() {
    if (!g_page) return nullptr;
    Page& page = *g_page;
    Image& surface = page.layer->surface();
    const PixelRect changed = surface.take_changed();
    if (changed.empty()) return nullptr;
    const int width = changed.right - changed.left;
    const int height = changed.bottom - changed.top;
    page.presented.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::uint32_t* out = page.presented.data();
    for (int y = changed.top; y < changed.bottom; ++y) {
        const std::uint32_t* row =
            surface.pixels() + static_cast<std::size_t>(y) * surface.width() + changed.left;
        // A stored pixel is 0x00RRGGBB; the canvas takes the bytes R, G, B, A in memory
        // order, that is 0xAABBGGRR, and an opaque A.
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            *out++ = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    page.present_rect[0] = changed.left;
    page.present_rect[1] = changed.top;
    page.present_rect[2] = width;
    page.present_rect[3] = height;
    page.present_rect[4] =
        static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(page.presented.data()));
    return page.present_rect;
}

// The canvas has a new size: the picture starts over on it.
EMSCRIPTEN_KEEPALIVE void corvane_resize(int width, int height) {
    if (!g_page) return;
    g_page->layer->start_over();
    g_page->form->reshape(width, height);
    g_page->pacer.set_rate(g_page->pacer.rate());
}

// After the input watch has ended the screensaver: a fresh one for the next round.
EMSCRIPTEN_KEEPALIVE void corvane_next_round() {
    if (!g_page) return;
    Image& surface = g_page->layer->surface();
    surface.resize(surface.width(), surface.height());
    start_form(*g_page);
}

EMSCRIPTEN_KEEPALIVE void corvane_key_down(int key_code) {
    if (g_page) g_page->layer->key_down(key_code);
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
