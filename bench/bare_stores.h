#pragma once

// The limit against which the rasterizer and the frame code are measured: the plainest code
// that writes the same pixels. The stores are worked out beforehand with the rasterizer's
// own planning (plan_line, plan_outlines), so only the writing is timed: rows with the
// library's bulk fill, columns as strided stores, lines as walks (a start, a step, and one
// pixel further whenever a 32-bit fraction carries), never a table read per pixel.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/image.h"

namespace corvane::bench {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;

struct Shape {
    float x1, y1, x2, y2;
};

class BareStores {
public:
    // Starts a group of stores in one colour (a frame, or a single shape).
    void begin(ColorRef color);
    void add_line(const Image& image, const Shape& s);
    void add_outlines(const Image& image, std::span<const BoxOutline> boxes);

    // The timed part: every group in order.
    void store_all(std::uint32_t* base, std::ptrdiff_t stride) const;
    std::size_t pixels() const { return pixels_; }

private:
    struct Run {
        std::uint32_t first;
        std::int32_t count;
    };
    struct Walk {
        std::uint32_t first, fraction, fraction_step;
        std::int32_t step, minor, count;
    };
    struct Group {
        std::uint32_t px;
        std::size_t ends, rows, columns, walks;  // where each kind's stores end
    };
    Group& group() { return groups_.back(); }

    std::vector<Group> groups_;
    std::vector<std::uint32_t> ends_;
    std::vector<Run> rows_;
    std::vector<Run> columns_;
    std::vector<Walk> walks_;
    std::size_t pixels_ = 0;
};

inline void BareStores::begin(ColorRef color) {
    // The picture's pixels are 0x00RRGGBB.
    const std::uint32_t px = ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
    groups_.push_back({px, ends_.size(), rows_.size(), columns_.size(), walks_.size()});
}

inline void BareStores::add_line(const Image& image, const Shape& s) {
    const LineStores line = plan_line(image, s.x1, s.y1, s.x2, s.y2);
    for (int i = 0; i < line.end_count; ++i)
        ends_.push_back(static_cast<std::uint32_t>(line.ends[i]));
    if (line.count > 0)
        walks_.push_back({static_cast<std::uint32_t>(line.first), line.fraction, line.fraction_step,
                          static_cast<std::int32_t>(line.step),
                          static_cast<std::int32_t>(line.minor), line.count});
    pixels_ += static_cast<std::size_t>(line.end_count + line.count);
    group().ends = ends_.size();
    group().walks = walks_.size();
}

inline void BareStores::add_outlines(const Image& image, std::span<const BoxOutline> boxes) {
    while (!boxes.empty()) {
        const OutlineStores stores = plan_outlines(image, boxes);
        for (std::size_t i = 0; i < stores.row_count; ++i) {
            rows_.push_back(
                {static_cast<std::uint32_t>(stores.rows[i].first), stores.rows[i].count});
            pixels_ += static_cast<std::size_t>(stores.rows[i].count);
        }
        for (std::size_t i = 0; i < stores.column_count; ++i) {
            columns_.push_back(
                {static_cast<std::uint32_t>(stores.columns[i].first), stores.columns[i].count});
            pixels_ += static_cast<std::size_t>(stores.columns[i].count);
        }
        boxes = boxes.subspan(std::min(boxes.size(), OutlineStores::kMostOutlines));
    }
    group().rows = rows_.size();
    group().columns = columns_.size();
}

// Down the columns every store touches a new cache line, which the hardware does not
// fetch early by itself: ask for the pixel kAhead rows on.
inline constexpr int kAhead = 16;
inline void prefetch(const std::uint32_t* p) {
    __builtin_prefetch(p, 1, 3);
}

inline void BareStores::store_all(std::uint32_t* base, std::ptrdiff_t stride) const {
    std::size_t end = 0, row = 0, column = 0, walk = 0;
    for (const Group& g : groups_) {
        const std::uint32_t px = g.px;
        for (; end < g.ends; ++end) base[ends_[end]] = px;
        for (; row < g.rows; ++row) std::fill_n(base + rows_[row].first, rows_[row].count, px);
        for (; column < g.columns; ++column) {
            std::uint32_t* p = base + columns_[column].first;
            std::int32_t n = columns_[column].count;
            for (; n > kAhead; --n, p += stride) {
                prefetch(p + kAhead * stride);
                *p = px;
            }
            for (; n > 0; --n, p += stride) *p = px;
        }
        for (; walk < g.walks; ++walk) {
            const Walk w = walks_[walk];
            std::uint32_t* p = base + w.first;
            std::uint32_t fraction = w.fraction;
            std::int32_t n = w.count;
            auto advance = [&] {
                const std::uint32_t next = fraction + w.fraction_step;
                p += w.step + (next < fraction ? w.minor : 0);
                fraction = next;
            };
            if (w.minor == 1) {  // down the columns
                for (; n > kAhead; --n) {
                    prefetch(p + kAhead * w.step);
                    *p = px;
                    advance();
                }
            }
            for (;;) {
                *p = px;
                if (--n == 0) break;
                advance();
            }
        }
    }
}

}  // namespace corvane::bench
