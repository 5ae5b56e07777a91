#pragma once

#include "toolkit/Geometry.h"

#include <vector>

namespace veloria {

// The areas of a window waiting to be painted. Overlapping or touching areas merge into the rectangle that
// holds both, so a sprite that moved a pixel is painted once, over its old and new place together.
class DirtyRegion {
public:
    // Adds area, cut to bounds; nothing of it outside bounds is kept.
    void add(const PixelRect& area, const PixelRect& bounds);
    bool isEmpty() const { return m_areas.empty(); }
    void clear() { m_areas.clear(); }
    // The merged areas, no two of which overlap or touch; the region is empty afterwards.
    std::vector<PixelRect> take();

private:
    std::vector<PixelRect> m_areas;
};

} // namespace veloria
