#include "frontends/wayland/damage.h"

#include <algorithm>

namespace corvane::wayland {

namespace {

// The first gap tried once touching areas are joined; it doubles from there.
constexpr int kFirstGap = 32;

bool near(const PixelRect& a, const PixelRect& b, int gap) {
    return a.left <= b.right + gap && b.left <= a.right + gap && a.top <= b.bottom + gap &&
           b.top <= a.bottom + gap;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Joins rectangles that lie within `gap` of each other until none do.
void join(std::vector<PixelRect>& rects, int gap) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size();) {
            if (near(rects[i], rects[j], gap)) {
                rects[i] = unite(rects[i], rects[j]);
                rects[j] = rects.back();
                rects.pop_back();
                j = i + 1;  // the grown rectangle may now reach the ones passed over
            } else {
                ++j;
            }
        }
    }
}

}  // namespace

std::vector<PixelRect> fewer_rectangles(std::span<const PixelRect> areas, std::size_t most) {
    std::vector<PixelRect> rects;
    for (const PixelRect& area : areas)
        if (!area.empty()) rects.push_back(area);
    most = std::max<std::size_t>(most, 1);
    for (int gap = 0; rects.size() > most; gap = gap == 0 ? kFirstGap : 2 * gap) join(rects, gap);
    return rects;
}

}  // namespace corvane::wayland
