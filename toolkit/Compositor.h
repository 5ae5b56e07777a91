#pragma once

#include "toolkit/Geometry.h"

#include <cstdint>
#include <vector>

namespace veloria {

class Form;
class ImageControl;

// Renders what a form shows from its draw list, at a whole number of device pixels per form pixel: the
// background, then every visible image that holds a picture, back to front, at its pixel rectangle.
// Bitmaps cover their whole rectangle; icons show only inside their mask; a picture drawn at another size
// is scaled by nearest neighbour, so it stays sharp.
class Compositor {
public:
    Compositor(const Form& form, int scale);

    // Fills the device-pixel rectangle area: device pixel (area.left + x, area.top + y) goes to
    // pixels[y * stride + x], as 0xFFRRGGBB.
    void compose(const PixelRect& area, std::uint32_t* pixels, int stride);

private:
    void fillBackground(const PixelRect& area, std::uint32_t* pixels, int stride);
    void draw(const ImageControl& image, const PixelRect& area, std::uint32_t* pixels, int stride);

    const Form& m_form;
    int m_scale;
    std::vector<int> m_columns;      // source column of each device column, for the image being drawn
    std::vector<PixelRect> m_covers; // the bitmaps' rectangles within the area being composed
};

} // namespace veloria
