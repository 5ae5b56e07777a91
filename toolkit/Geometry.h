/*
 * Holds the units and whole-pixel rectangles used for layout and repainting; 150 twips make 10
 * pixels.
 */
#pragma once

namespace veloria {

inline constexpr double TwipsPerPixel = 15.0;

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

} // namespace veloria
