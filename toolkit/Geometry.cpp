/*
 * Finds the smallest rectangle covering two others. An empty one is ignored, so its position
 * cannot stretch the result.
 */
#include "toolkit/Geometry.h"

#include <algorithm>

namespace veloria {

PixelRect united(const PixelRect& a, const PixelRect& b) {
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

} // namespace veloria
