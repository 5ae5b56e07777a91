#pragma once

// Measurements on built-in pictures shared by their tests.
#include "toolkit/Picture.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace veloria::inspect {

// An inclusive pixel rectangle; empty when nothing was found.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool isEmpty() const { return right < left; }
    bool operator==(const Box&) const = default;
};

inline void PrintTo(const Box& box, std::ostream* out) {
    *out << "columns " << box.left << "-" << box.right << ", rows " << box.top << "-" << box.bottom;
}

// Whether a pixel belongs to the figure: opaque in an icon, not black in a bitmap.
inline bool isFigure(const Picture& picture, int x, int y) {
    const std::uint32_t pixel = picture.pixel(x, y);
    return picture.isIcon() ? (pixel >> 24) != 0 : (pixel & 0xFFFFFF) != 0;
}

// The figure's bounding box within the given rectangle of the picture.
inline Box figureBox(const Picture& picture, Box within) {
    Box box{within.right + 1, within.bottom + 1, within.left - 1, within.top - 1};
    for (int y = within.top; y <= within.bottom; ++y) {
        for (int x = within.left; x <= within.right; ++x) {
            if (!isFigure(picture, x, y))
                continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                   std::max(box.bottom, y)};
        }
    }
    return box.isEmpty() ? Box{} : box;
}

inline Box figureBox(const Picture& picture) {
    return figureBox(picture, {0, 0, picture.width() - 1, picture.height() - 1});
}

inline int figurePixels(const Picture& picture, Box within) {
    int count = 0;
    for (int y = within.top; y <= within.bottom; ++y) {
        for (int x = within.left; x <= within.right; ++x)
            count += isFigure(picture, x, y) ? 1 : 0;
    }
    return count;
}

// The pixels mirrored left to right.
inline std::vector<std::uint32_t> mirrored(const Picture& picture) {
    std::vector<std::uint32_t> out;
    out.reserve(picture.pixels().size());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = picture.width() - 1; x >= 0; --x)
            out.push_back(picture.pixel(x, y));
    }
    return out;
}

// How many pixels differ between two pixel arrays of one size, counted over rows [top, bottom].
inline int differingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                           int width, int top, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto i = static_cast<std::size_t>(y * width + x);
            count += a[i] != b[i] ? 1 : 0;
        }
    }
    return count;
}

// Rec. 601 luma of an 0xAARRGGBB pixel, 0 to 255.
inline int luma(std::uint32_t pixel) {
    return static_cast<int>(
        (299 * ((pixel >> 16) & 0xFF) + 587 * ((pixel >> 8) & 0xFF) + 114 * (pixel & 0xFF)) / 1000);
}

} // namespace veloria::inspect
