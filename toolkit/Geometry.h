#pragma once

#include <cmath>

#include <algorithm>

namespace veloria {

inline constexpr double TwipsPerPixel = 15.0;

// The whole pixel nearest to a place or size in twips.
inline int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

struct TwipsSize {
    double width = 0;
    double height = 0;
};

// Whole pixels, half-open: columns left .. left + width - 1.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    // With left 10 and width 5, columns 10 to 14 are inside and 15 is not.
    bool contains(int x, int y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    bool operator==(const PixelRect&) const = default;
};

// The same rectangle counted in pixels `scale` times smaller.
inline PixelRect scaled(const PixelRect& r, int scale) {
    return {r.left * scale, r.top * scale, r.width * scale, r.height * scale};
}

// The pixels that lie in both a and b (empty when none do).
inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.left, b.left);
    const int top = std::max(a.top, b.top);
    return {left, top, std::min(a.left + a.width, b.left + b.width) - left,
            std::min(a.top + a.height, b.top + b.height) - top};
}

} // namespace veloria
