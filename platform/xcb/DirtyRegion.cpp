/*
 * Collects the rectangles to repaint and folds them together only when they are taken. Adding is
 * therefore cheap, and the merging cost falls once per paint.
 */
#include "platform/xcb/DirtyRegion.h"

#include <algorithm>

namespace veloria {

namespace {

int right(const PixelRect& r) {
    return r.left + r.width;
}
int bottom(const PixelRect& r) {
    return r.top + r.height;
}

// The comparisons include equality, so edges that merely meet count: {0, 0, 10, 10} and {10, 0, 5,
// 5} unite to {0, 0, 15, 10}.
bool overlapsOrTouches(const PixelRect& a, const PixelRect& b) {
    return a.left <= right(b) && b.left <= right(a) && a.top <= bottom(b) && b.top <= bottom(a);
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(right(a), right(b)) - left, std::max(bottom(a), bottom(b)) - top};
}

} // namespace

void DirtyRegion::add(const PixelRect& area, const PixelRect& bounds) {
    const PixelRect cut = intersection(area, bounds);
    if (!cut.isEmpty())
        m_areas.push_back(cut);
}

std::vector<PixelRect> DirtyRegion::take() {
    std::vector<PixelRect> merged;
    for (PixelRect area : m_areas) {
        // A merge can make the area reach others merged before it: keep folding until none is left.
        for (auto it = merged.begin(); it != merged.end();) {
            if (overlapsOrTouches(area, *it)) {
                area = unite(area, *it);
                merged.erase(it);
                // The grown area may now reach rectangles already passed over, so the scan starts
                // again; each restart follows an erase, so it ends.
                it = merged.begin();
            } else {
                ++it;
            }
        }
        merged.push_back(area);
    }
    m_areas.clear();
    return merged;
}

} // namespace veloria
