#include "common/image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "common/rounding.h"

namespace corvane {

namespace {

// ColorRef is 0x00BBGGRR, a stored pixel 0x00RRGGBB: swap the outer bytes.
std::uint32_t to_pixel(ColorRef c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

ColorRef to_colorref(std::uint32_t p) {
    return to_pixel(p);
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Line positions are walked in fixed point with 32 fraction bits: 2^15 steps drift less
// than 2^-17 of a pixel, and on 32-bit x86 the whole part is simply the high word.
constexpr double kFixedOne = 4294967296.0;
constexpr int kFixedShift = 32;

// Every sample is moved this far towards +minor before rounding down, so that a line
// crossing a centre exactly on a pixel border (nice coordinates do) picks the same pixel
// whatever rounding its fixed-point slope has, wherever the walk starts.
constexpr double kTieNudge = 1.0 / 65536;

// The steps k in [0, n) with lo <= y + k * dy <= hi, as [first, last]; y is monotone in k.
bool steps_within(std::int64_t y, std::int64_t dy, std::int64_t n, std::int64_t lo, std::int64_t hi,
                  std::int64_t& first, std::int64_t& last) {
    first = 0;
    last = n - 1;
    if (dy == 0) return y >= lo && y <= hi && n > 0;
    if (dy < 0) {
        y = -y;
        dy = -dy;
        std::swap(lo, hi);
        lo = -lo;
        hi = -hi;
    }
    if (y > hi) return false;
    if (y < lo) first = (lo - y + dy - 1) / dy;
    last = std::min(last, (hi - y) / dy);
    return first <= last;
}

// Asks the cache for a pixel about to be written. A line down the columns touches a new
// cache line at every pixel, and its store alone starts fetching that too late.
inline void prefetch_for_write(const std::uint32_t* p) {
#if defined(__GNUC__)
    __builtin_prefetch(p, 1, 3);
#else
    (void)p;
#endif
}

// How far on a walk down the columns prefetches.
constexpr int kAhead = 16;

// The line's run as a walk over the pixels: see LineStores.
template <bool kXMajor>
void set_walk(LineStores& line, std::ptrdiff_t stride, int c, std::int64_t y, std::int64_t dy,
              int count) {
    const std::ptrdiff_t major = kXMajor ? 1 : stride;
    line.minor = kXMajor ? stride : 1;
    const auto minor_whole = static_cast<std::ptrdiff_t>(y >> kFixedShift);
    line.first = c * major + minor_whole * line.minor;
    line.step = major + static_cast<std::ptrdiff_t>(dy >> kFixedShift) * line.minor;
    line.fraction = static_cast<std::uint32_t>(y);
    line.fraction_step = static_cast<std::uint32_t>(dy);
    line.count = count;
    // Along the rows the stores stay in one cache line for 16 pixels at a time, and the
    // hardware sees the pattern by itself; down the columns it does not. Off by at most
    // one pixel of the minor axis, the prefetch still lands on the right cache line.
    line.ahead =
        kXMajor ? 0 : kAhead * major + static_cast<std::ptrdiff_t>((kAhead * dy) >> kFixedShift);
}

// Down a column, `count` pixels, prefetching kAhead rows on (see set_walk).
void store_column(std::uint32_t* p, std::ptrdiff_t stride, int count, std::uint32_t px) {
    const std::ptrdiff_t ahead = kAhead * stride;
    for (; count > kAhead; --count, p += stride) {
        prefetch_for_write(p + ahead);
        *p = px;
    }
    for (; count > 0; --count, p += stride) *p = px;
}

// A line in major/minor coordinates (a along the major axis, b along the minor one),
// with a1 <= a2 and |b2 - b1| <= a2 - a1, on an image na long and nb wide that way.
template <bool kXMajor>
LineStores plan_walk(const Image& image, double a1, double b1, double a2, double b2) {
    const int na = kXMajor ? image.width() : image.height();
    const int nb = kXMajor ? image.height() : image.width();
    const std::ptrdiff_t stride = image.width();
    LineStores line;

    auto plot_end = [&](double a, double b) {
        if (!(a >= 0.0 && a < na && b >= 0.0 && b < nb)) return;
        const int ia = static_cast<int>(a);  // in range and not negative: truncation floors
        const int ib = static_cast<int>(b);
        const int x = kXMajor ? ia : ib;
        const int y = kXMajor ? ib : ia;
        line.end_x[line.end_count] = x;
        line.end_y[line.end_count] = y;
        line.ends[line.end_count++] = y * stride + x;
    };
    plot_end(a1, b1);
    plot_end(a2, b2);
    if (line.end_count > 0) {
        const int last = line.end_count - 1;
        const auto [left, right] = std::minmax(line.end_x[0], line.end_x[last]);
        const auto [top, bottom] = std::minmax(line.end_y[0], line.end_y[last]);
        line.changed = {left, top, right + 1, bottom + 1};
    }

    // Clip the major range to the image grown by a pixel on every side (Liang-Barsky,
    // parametrised by a itself, which keeps it exact for far ends of level lines). Every
    // centre sample that lands inside the image lies within, rounding errors included.
    const double da = a2 - a1;
    const double slope = da > 0.0 ? (b2 - b1) / da : 0.0;
    double lo = std::max(a1, -1.0);
    double hi = std::min(a2, na + 1.0);
    if (slope != 0.0) {
        double enter = a1 + (-1.0 - b1) / slope;
        double leave = a1 + (nb + 1.0 - b1) / slope;
        if (enter > leave) std::swap(enter, leave);
        lo = std::max(lo, enter);
        hi = std::min(hi, leave);
    } else if (!(b1 >= -1.0 && b1 <= nb + 1.0)) {
        hi = lo - 1.0;
    }

    // Centres c + 0.5 within that range, and within the image. Far ends are first brought
    // near the image, where they leave the range as empty as it was.
    lo = std::min(lo, na + 2.0);
    hi = std::max(hi, -2.0);
    const double first_c = std::max(-floor_whole(0.5 - lo), 0.0);
    const double last_c = std::min(floor_whole(hi - 0.5), na - 1.0);
    if (!(da > 0.0 && first_c <= last_c)) return line;

    // Every sample is anchored to the line's own start, not to the clipped one, so
    // clipping leaves the pixels as they are. Clamping only guards the conversion; the
    // step range below keeps each store inside the image.
    double b0 = b1 + (first_c + 0.5 - a1) * slope + kTieNudge;
    b0 = std::clamp(b0, -2.0, nb + 2.0);
    std::int64_t y = floor_to_int64(b0 * kFixedOne);
    const std::int64_t dy = round_half_away_to_int64(slope * kFixedOne);
    const std::int64_t n = static_cast<int>(last_c - first_c) + 1;
    const std::int64_t y_max = (static_cast<std::int64_t>(nb) << kFixedShift) - 1;
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!steps_within(y, dy, n, 0, y_max, first, last)) return line;

    y += first * dy;
    const int c = static_cast<int>(first_c) + static_cast<int>(first);
    const int count = static_cast<int>(last - first) + 1;
    set_walk<kXMajor>(line, stride, c, y, dy, count);
    line.x_major = kXMajor;
    line.along = c;
    line.across = y;
    line.across_step = dy;
    const int row_a = static_cast<int>(y >> kFixedShift);
    const int row_b = static_cast<int>((y + (count - 1) * dy) >> kFixedShift);
    const int top = std::min(row_a, row_b);
    const int bottom = std::max(row_a, row_b) + 1;
    line.changed = unite(line.changed, kXMajor ? PixelRect{c, top, c + count, bottom}
                                               : PixelRect{top, c, bottom, c + count});
    return line;
}

// The tight loop: one store per step, the fraction's carry moving one pixel further. The
// whole part of the position lives in the pointer and only the fraction in a 32-bit word,
// so that the loop stays in the registers of 32-bit x86 too. With a prefetch distance it
// asks for the pixel that far on; the last kAhead steps have nothing left to prefetch.
void store_walk(std::uint32_t* base, const LineStores& line, std::uint32_t px) {
    // Locals, which the stores cannot alias, so that nothing is read again per pixel.
    std::uint32_t* q = base + line.first;
    std::uint32_t fraction = line.fraction;
    const std::uint32_t fraction_step = line.fraction_step;
    const std::ptrdiff_t step = line.step, minor = line.minor, ahead = line.ahead;
    int n = line.count;
    if (n <= 0) return;
    auto advance = [&] {
        const std::uint32_t next = fraction + fraction_step;
        q += step + (next < fraction ? minor : 0);
        fraction = next;
    };
    if (ahead != 0) {
        for (; n > kAhead; --n) {
            prefetch_for_write(q + ahead);
            *q = px;
            advance();
        }
    }
    for (;;) {
        *q = px;
        if (--n == 0) return;
        advance();
    }
}

}  // namespace

namespace {

// The chunks first..last (0 <= first <= last < 64) of a band.
std::uint64_t chunk_bits(int first, int last) {
    return (~std::uint64_t{0} >> (63 - last)) & (~std::uint64_t{0} << first);
}

}  // namespace

void ChangedBands::resize(int width, int height) {
    width_ = width;
    height_ = height;
    chunk_shift_ = 0;
    while ((static_cast<std::int64_t>(width) + (std::int64_t{1} << chunk_shift_) - 1) >>
           chunk_shift_ > kMostChunks)
        ++chunk_shift_;
    bands_.assign(static_cast<std::size_t>((height + kBandRows - 1) / kBandRows), 0);
    first_ = kMaxBand;
    last_ = -1;
}

void ChangedBands::mark(const PixelRect& rect) {
    const std::uint64_t chunks =
        chunk_bits(rect.left >> chunk_shift_, (rect.right - 1) >> chunk_shift_);
    const int first = rect.top / kBandRows, last = (rect.bottom - 1) / kBandRows;
    std::uint64_t* const bands = bands_.data();
    for (int band = first; band <= last; ++band) bands[band] |= chunks;
    first_ = std::min(first_, first);
    last_ = std::max(last_, last);
}

void ChangedBands::mark_walk(bool x_major, int along, int count, std::int64_t across,
                             std::int64_t step) {
    if (count <= 0) return;
    // The walk's position at k steps is across + k * step; its whole part is the pixel.
    // It is marked band by band, so that a line costs a few steps for every band of rows
    // it crosses, however long it is.
    const int end = along + count - 1;
    const int across_first = static_cast<int>(across >> kFixedShift);
    const int across_last = static_cast<int>((across + (count - 1) * step) >> kFixedShift);
    const int shift = chunk_shift_;
    std::uint64_t* const bands = bands_.data();
    if (x_major) {
        const int first_band = across_first / kBandRows, last_band = across_last / kBandRows;
        first_ = std::min(first_, std::min(first_band, last_band));
        last_ = std::max(last_, std::max(first_band, last_band));
        if (first_band == last_band) {
            bands[first_band] |= chunk_bits(along >> shift, end >> shift);
            return;
        }
        // The walk leaves a band at the step where its exact position meets the band's
        // border. That step is found in floating point, and a column either side of it
        // counts for both bands, which covers any rounding there: the chunks marked are
        // at most one column more than those written.
        const int direction = last_band > first_band ? 1 : -1;
        const double steps_per_row = kFixedOne / static_cast<double>(step);
        const double start = static_cast<double>(across) / kFixedOne;
        const double steps_per_band = kBandRows * direction * steps_per_row;
        // The steps to the border that the walk crosses out of first_band.
        double leave = ((first_band + (direction > 0 ? 1 : 0)) * kBandRows - start) * steps_per_row;
        int from = along;  // the band's first column
        for (int band = first_band; band != last_band; band += direction) {
            // 0 <= leave < count up to rounding; truncation floors it.
            const int at = along + static_cast<int>(std::max(leave, 0.0));
            bands[band] |= chunk_bits(from >> shift, std::min(at + 1, end) >> shift);
            from = std::max(at - 1, along);
            leave += steps_per_band;
        }
        bands[last_band] |= chunk_bits(from >> shift, end >> shift);
    } else {
        // Band by band down the columns: the columns the walk takes there.
        const int first_band = along / kBandRows, last_band = end / kBandRows;
        std::int64_t at = across;  // the position at the band's first row
        for (int band = first_band; band <= last_band; ++band) {
            const int k1 = std::min(band * kBandRows + kBandRows - 1, end) - along;
            const std::int64_t at_last = across + k1 * step;
            const int x0 = static_cast<int>(at >> kFixedShift);
            const int x1 = static_cast<int>(at_last >> kFixedShift);
            bands[band] |= chunk_bits(std::min(x0, x1) >> shift, std::max(x0, x1) >> shift);
            at = at_last + step;
        }
        first_ = std::min(first_, first_band);
        last_ = std::max(last_, last_band);
    }
}

void ChangedBands::take(const PixelRect& bounds, std::vector<PixelRect>& areas) {
    std::uint64_t above = 0;  // the marks of the band above, when it was marked
    std::size_t above_first = areas.size();
    for (int band = first_; band <= last_; ++band) {
        const std::uint64_t marked = std::exchange(bands_[static_cast<std::size_t>(band)], 0);
        const int top = std::max(band * kBandRows, bounds.top);
        const int bottom = std::min(band * kBandRows + kBandRows, bounds.bottom);
        if (marked != 0 && marked == above) {
            // Marked as the band above: its rectangles grow down.
            for (std::size_t i = above_first; i < areas.size(); ++i) areas[i].bottom = bottom;
            continue;
        }
        above = marked;
        above_first = areas.size();
        std::uint64_t rest = marked;
        while (rest != 0) {
            const int first = std::countr_zero(rest);
            int after = first + std::countr_one(rest >> first);  // the run's end
            // Runs a small gap apart join.
            for (;;) {
                const std::uint64_t beyond = after >= 64 ? 0 : rest >> after;
                if (beyond == 0 || std::countr_zero(beyond) > kJoinedGap) break;
                const int next = after + std::countr_zero(beyond);
                after = next + std::countr_one(rest >> next);
            }
            rest = after >= 64 ? 0 : rest & (~std::uint64_t{0} << after);
            areas.push_back({std::max(first << chunk_shift_, bounds.left), top,
                             std::min(after << chunk_shift_, bounds.right), bottom});
        }
    }
    first_ = kMaxBand;
    last_ = -1;
}

void ChangedBands::clear() {
    for (int band = first_; band <= last_; ++band) bands_[static_cast<std::size_t>(band)] = 0;
    first_ = kMaxBand;
    last_ = -1;
}

Image::Image(int width, int height) {
    resize(width, height);
}

void Image::resize(int width, int height) {
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    if (width == 0 || height == 0) width = height = 0;
    // What can fail comes first: a picture whose memory cannot be had leaves this one as
    // it was.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    ChangedBands bands;
    bands.resize(width, height);
    width_ = width;
    height_ = height;
    pixels_.swap(pixels);
    bands_ = std::move(bands);
    changed_ = {0, 0, width_, height_};
    if (!changed_.empty()) bands_.mark(changed_);
    ++writes_;
    taken_at_ = writes_;
    banded_until_ = writes_ + kMostBandedWrites;
}

ColorRef Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return to_colorref(pixels_[static_cast<std::size_t>(y) * width_ + x]);
}

void Image::set_pixel(int x, int y, ColorRef color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = to_pixel(color);
    mark_changed({x, y, x + 1, y + 1});
}

void Image::next_take() {
    const bool often = writes_ - taken_at_ <= kMostBandedWrites;
    taken_at_ = writes_;
    banded_until_ = often ? writes_ + kMostBandedWrites : writes_;
}

PixelRect Image::take_changed() {
    bands_.clear();
    next_take();
    return std::exchange(changed_, PixelRect{});
}

void Image::take_changed_areas(std::vector<PixelRect>& areas) {
    areas.clear();
    if (changed_.empty()) {
        bands_.clear();
    } else if (writes_ <= banded_until_) {
        bands_.take(changed_, areas);
    } else {
        // Marked by band for a while or not at all: the bounds hold it all.
        bands_.clear();
        areas.push_back(changed_);
    }
    changed_ = {};
    next_take();
}

void Image::mark_changed(const PixelRect& rect) {
    const PixelRect clipped{std::max(rect.left, 0), std::max(rect.top, 0),
                            std::min(rect.right, width_), std::min(rect.bottom, height_)};
    ++writes_;
    if (clipped.empty()) return;
    changed_ = unite(changed_, clipped);
    if (writes_ <= banded_until_) bands_.mark(clipped);
}

void Image::mark_changed(std::span<const PixelRect> parts, const PixelRect& bounds) {
    ++writes_;
    if (bounds.empty()) return;
    changed_ = unite(changed_, bounds);
    if (writes_ > banded_until_) return;
    for (const PixelRect& part : parts) bands_.mark(part);
}

void Image::mark_line_changed(const LineStores& line) {
    ++writes_;
    if (line.changed.empty()) return;
    changed_ = unite(changed_, line.changed);
    if (writes_ > banded_until_) return;
    for (int i = 0; i < line.end_count; ++i) bands_.mark_pixel(line.end_x[i], line.end_y[i]);
    bands_.mark_walk(line.x_major, line.along, line.count, line.across, line.across_step);
}

LineStores plan_line(const Image& image, float x1, float y1, float x2, float y2) {
    if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)))
        return {};
    if (image.width() == 0) return {};
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (std::fabs(bx - ax) >= std::fabs(by - ay)) {
        if (ax > bx) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        return plan_walk<true>(image, ax, ay, bx, by);
    }
    if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    return plan_walk<false>(image, ay, ax, by, bx);
}

void draw_line(Image& image, float x1, float y1, float x2, float y2, ColorRef color) {
    if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) return;
    if (image.width() == 0) return;
    const LineStores line = plan_line(image, x1, y1, x2, y2);
    const std::uint32_t px = to_pixel(color);
    std::uint32_t* const base = image.pixels();
    for (int i = 0; i < line.end_count; ++i) base[line.ends[i]] = px;
    store_walk(base, line, px);
    image.mark_line_changed(line);
}

void draw_box(Image& image, float x1, float y1, float x2, float y2, ColorRef color) {
    if (const auto outline = box_outline(image, x1, y1, x2, y2))
        draw_outlines(image, std::span(&*outline, 1), color);
}

std::optional<BoxOutline> box_outline(const Image& image, float x1, float y1, float x2, float y2) {
    if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2)))
        return std::nullopt;
    const int w = image.width();
    const int h = image.height();
    if (w == 0 || h == 0) return std::nullopt;
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right < 0.0 || left >= w || bottom < 0.0 || top >= h) return std::nullopt;
    // Within the image, converting to int truncates, which is rounding down.
    return BoxOutline{
        left < 0.0 ? -1 : static_cast<int>(left), top < 0.0 ? -1 : static_cast<int>(top),
        right >= w ? w : static_cast<int>(right), bottom >= h ? h : static_cast<int>(bottom)};
}

namespace {

// A stretch of pixels along a row (or a column): the row's number and its first and last
// pixel.
struct Run {
    int line, first, last;
};

// Sorts the runs and merges those that overlap or touch on one line; returns their count.
std::size_t merge_runs(Run* runs, std::size_t count) {
    std::sort(runs, runs + count, [](const Run& a, const Run& b) {
        return a.line != b.line ? a.line < b.line : a.first < b.first;
    });
    std::size_t merged = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (merged > 0) {
            Run& last = runs[merged - 1];
            if (runs[i].line == last.line && runs[i].first <= last.last + 1) {
                last.last = std::max(last.last, runs[i].last);
                continue;
            }
        }
        runs[merged++] = runs[i];
    }
    return merged;
}

// The rows and the columns of up to kMostOutlines outlines as merged runs, in order.
struct OutlineRuns {
    std::array<Run, OutlineStores::kMost> rows;
    std::array<Run, OutlineStores::kMost> columns;
    std::size_t row_count = 0, column_count = 0;
};

OutlineRuns outline_runs(const Image& image, std::span<const BoxOutline> boxes) {
    const int w = image.width();
    const int h = image.height();
    OutlineRuns runs;
    for (const BoxOutline& b : boxes.first(std::min(boxes.size(), OutlineStores::kMostOutlines))) {
        const int left = std::max(b.left, 0), right = std::min(b.right, w - 1);
        const bool top_drawn = b.top >= 0;
        const bool bottom_drawn = b.bottom < h && b.bottom != b.top;
        if (top_drawn) runs.rows[runs.row_count++] = {b.top, left, right};
        if (bottom_drawn) runs.rows[runs.row_count++] = {b.bottom, left, right};
        // A column's end pixels lie on the box's own rows, where those are drawn.
        const int first = std::max(b.top, 0) + (top_drawn ? 1 : 0);
        const int last = std::min(b.bottom, h - 1) - (b.bottom < h ? 1 : 0);
        if (first > last) continue;
        if (b.left >= 0) runs.columns[runs.column_count++] = {b.left, first, last};
        if (b.right < w && b.right != b.left)
            runs.columns[runs.column_count++] = {b.right, first, last};
    }
    runs.row_count = merge_runs(runs.rows.data(), runs.row_count);
    runs.column_count = merge_runs(runs.columns.data(), runs.column_count);
    return runs;
}

// Calls store(piece) for each piece of `run` outside all of `there` (merged, in order).
template <typename Store>
void outside(const Run& run, std::span<const Run> there, Store store) {
    int from = run.first;
    for (const Run& t : there) {
        if (t.line < run.line || (t.line == run.line && t.last < from)) continue;
        if (t.line > run.line || t.first > run.last) break;
        if (t.first > from) store(Run{run.line, from, t.first - 1});
        from = std::max(from, t.last + 1);
    }
    if (from <= run.last) store(Run{run.line, from, run.last});
}

}  // namespace

OutlineStores plan_outlines(const Image& image, std::span<const BoxOutline> boxes) {
    const std::ptrdiff_t stride = image.width();
    const OutlineRuns runs = outline_runs(image, boxes);
    OutlineStores stores;
    stores.row_count = runs.row_count;
    for (std::size_t i = 0; i < runs.row_count; ++i) {
        const Run& r = runs.rows[i];
        stores.rows[i] = {r.line * stride + r.first, r.last - r.first + 1};
        stores.changed = unite(stores.changed, {r.first, r.line, r.last + 1, r.line + 1});
    }
    stores.column_count = runs.column_count;
    for (std::size_t i = 0; i < runs.column_count; ++i) {
        const Run& c = runs.columns[i];
        stores.columns[i] = {c.first * stride + c.line, c.last - c.first + 1};
        stores.changed = unite(stores.changed, {c.line, c.first, c.line + 1, c.last + 1});
    }
    return stores;
}

namespace {

// The rows and columns that outlines change, each on its own (one rectangle round a box
// would be all of its inside), marked on the picture together as one write.
class OutlineParts {
public:
    explicit OutlineParts(const Image& image) : by_band_(image.marks_by_band()) {}
    void add_row(Image& image, const Run& r) {
        add(image, r.first, r.line, r.last + 1, r.line + 1);
    }
    void add_column(Image& image, const Run& c) {
        add(image, c.line, c.first, c.line + 1, c.last + 1);
    }
    void mark(Image& image) {
        const PixelRect bounds = empty() ? PixelRect{} : PixelRect{left_, top_, right_, bottom_};
        image.mark_changed(std::span(parts_.at).first(count_), bounds);
        left_ = top_ = Image::kMaxSide;
        right_ = bottom_ = -1;
        count_ = 0;
    }
    bool empty() const { return right_ < 0; }

private:
    // A part is never empty: its bounds grow without the checks of unite().
    void add(Image& image, int left, int top, int right, int bottom) {
        left_ = std::min(left_, left), top_ = std::min(top_, top);
        right_ = std::max(right_, right), bottom_ = std::max(bottom_, bottom);
        if (!by_band_) return;  // the bounds are all the picture keeps
        if (count_ == parts_.at.size()) mark(image);
        parts_.at[count_++] = {left, top, right, bottom};
    }
    bool by_band_;
    int left_ = Image::kMaxSide, top_ = Image::kMaxSide, right_ = -1, bottom_ = -1;
    // Pieces of runs over others are at most as many as both outlines' runs. Left
    // uninitialised, as this is made for every figure: only the first count_ are read.
    union Parts {
        Parts() {}
        std::array<PixelRect, 4 * OutlineStores::kMost> at;
    } parts_;
    std::size_t count_ = 0;
};

}  // namespace

void draw_outlines_over(Image& image, std::span<const BoxOutline> boxes,
                        std::span<const BoxOutline> there, ColorRef color) {
    if (boxes.empty()) return;  // nothing stored, no write
    if (boxes.size() > OutlineStores::kMostOutlines || there.size() > OutlineStores::kMostOutlines)
        return draw_outlines(image, boxes, color);
    const OutlineRuns now = outline_runs(image, boxes);
    const OutlineRuns before = outline_runs(image, there);
    const std::uint32_t px = to_pixel(color);
    std::uint32_t* const pixels = image.pixels();
    const std::ptrdiff_t stride = image.width();
    OutlineParts parts(image);
    const std::span<const Run> rows_before = std::span(before.rows).first(before.row_count);
    for (std::size_t i = 0; i < now.row_count; ++i)
        outside(now.rows[i], rows_before, [&](const Run& r) {
            std::fill_n(pixels + r.line * stride + r.first, r.last - r.first + 1, px);
            parts.add_row(image, r);
        });
    const std::span<const Run> columns_before =
        std::span(before.columns).first(before.column_count);
    for (std::size_t i = 0; i < now.column_count; ++i)
        outside(now.columns[i], columns_before, [&](const Run& c) {
            store_column(pixels + c.first * stride + c.line, stride, c.last - c.first + 1, px);
            parts.add_column(image, c);
        });
    // Nothing stored is no write: the picture is as it was, and nothing is marked.
    if (!parts.empty()) parts.mark(image);
}

void draw_outlines(Image& image, std::span<const BoxOutline> boxes, ColorRef color) {
    const std::uint32_t px = to_pixel(color);
    std::uint32_t* const pixels = image.pixels();
    const std::ptrdiff_t stride = image.width();
    while (!boxes.empty()) {
        // The stores of plan_outlines, made from the runs.
        const OutlineRuns runs = outline_runs(image, boxes);
        OutlineParts parts(image);
        for (std::size_t i = 0; i < runs.row_count; ++i) {
            const Run& r = runs.rows[i];
            std::fill_n(pixels + r.line * stride + r.first, r.last - r.first + 1, px);
            parts.add_row(image, r);
        }
        for (std::size_t i = 0; i < runs.column_count; ++i) {
            const Run& c = runs.columns[i];
            store_column(pixels + c.first * stride + c.line, stride, c.last - c.first + 1, px);
            parts.add_column(image, c);
        }
        parts.mark(image);
        boxes = boxes.subspan(std::min(boxes.size(), OutlineStores::kMostOutlines));
    }
}

void blit(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h, BlitOp op) {
    // 64 bits, so that no shift of a huge offset overflows.
    std::int64_t x = dx, y = dy, u = sx, v = sy, bw = w, bh = h;
    auto clip_start = [](std::int64_t& own, std::int64_t& other, std::int64_t& size) {
        if (own >= 0) return;
        other -= own;
        size += own;
        own = 0;
    };
    clip_start(u, x, bw);
    clip_start(v, y, bh);
    clip_start(x, u, bw);
    clip_start(y, v, bh);
    bw = std::min({bw, src.width() - u, dst.width() - x});
    bh = std::min({bh, src.height() - v, dst.height() - y});
    if (bw <= 0 || bh <= 0) return;

    const std::uint32_t* from = src.pixels() + v * src.width() + u;
    std::ptrdiff_t from_stride = src.width();
    // Overlapping blocks of one image are read from a copy, as if src were copied first.
    std::vector<std::uint32_t> copy;
    if (&dst == &src && x < u + bw && u < x + bw && y < v + bh && v < y + bh) {
        copy.resize(static_cast<std::size_t>(bw * bh));
        for (std::int64_t r = 0; r < bh; ++r)
            std::memcpy(copy.data() + r * bw, from + r * from_stride,
                        static_cast<std::size_t>(bw) * sizeof(std::uint32_t));
        from = copy.data();
        from_stride = static_cast<std::ptrdiff_t>(bw);
    }

    std::uint32_t* to = dst.pixels() + y * dst.width() + x;
    for (std::int64_t r = 0; r < bh; ++r, from += from_stride, to += dst.width()) {
        if (op == BlitOp::Copy) {
            std::memcpy(to, from, static_cast<std::size_t>(bw) * sizeof(std::uint32_t));
        } else {
            for (std::int64_t i = 0; i < bw; ++i) to[i] |= from[i];
        }
    }
    dst.mark_changed({static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + bw),
                      static_cast<int>(y + bh)});
}

}  // namespace corvane
