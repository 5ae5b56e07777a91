#include "toolkit/Compositor.h"

#include "toolkit/Form.h"
#include "toolkit/ImageControl.h"

#include <algorithm>
#include <cstring>

namespace veloria {

namespace {

constexpr std::uint32_t Opaque = 0xFF000000;

// The source pixel under the centre of target pixel `at` when `source` pixels span `target` ones.
int nearest(int at, int source, int target) {
    return static_cast<int>((2 * std::int64_t{at} + 1) * source / (2 * std::int64_t{target}));
}

} // namespace

Compositor::Compositor(const Form& form, int scale) : m_form(form), m_scale(std::max(1, scale)) {}

void Compositor::compose(const PixelRect& area, std::uint32_t* pixels, int stride) {
    if (area.isEmpty())
        return;
    fillBackground(area, pixels, stride);
    for (const ImageControl* image : m_form.images()) {
        if (image->isDrawn())
            draw(*image, area, pixels, stride);
    }
}

void Compositor::fillBackground(const PixelRect& area, std::uint32_t* pixels, int stride) {
    // A bitmap covers its whole rectangle, so the background is needed only where none lies: the seabed
    // and the swimmers, most of what is repainted, are filled once instead of twice.
    m_covers.clear();
    for (const ImageControl* image : m_form.images()) {
        if (!image->isDrawn() || image->Picture()->isIcon())
            continue;
        const PixelRect cover = intersection(scaled(image->pixelRect(), m_scale), area);
        if (!cover.isEmpty())
            m_covers.push_back(cover);
    }
    std::sort(m_covers.begin(), m_covers.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.left < b.left; });
    const std::uint32_t background = m_form.design().background | Opaque;
    for (int y = area.top; y < area.top + area.height; ++y) {
        std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y - area.top) * stride - area.left;
        int x = area.left; // everything left of x is filled or covered
        for (const PixelRect& cover : m_covers) {
            if (y < cover.top || y >= cover.top + cover.height)
                continue;
            if (cover.left > x)
                std::fill(row + x, row + cover.left, background);
            x = std::max(x, cover.left + cover.width);
        }
        if (x < area.left + area.width)
            std::fill(row + x, row + area.left + area.width, background);
    }
}

void Compositor::draw(const ImageControl& image, const PixelRect& area, std::uint32_t* pixels, int stride) {
    const PixelRect target = scaled(image.pixelRect(), m_scale);
    const PixelRect shown = intersection(target, area);
    if (target.isEmpty() || shown.isEmpty())
        return;
    const Picture& picture = *image.Picture();
    m_columns.resize(static_cast<std::size_t>(shown.width));
    for (int x = 0; x < shown.width; ++x)
        m_columns[static_cast<std::size_t>(x)] =
            nearest(shown.left + x - target.left, picture.width(), target.width);
    const bool sameWidth = target.width == picture.width();
    const std::uint32_t* source = picture.pixels().data();
    for (int y = shown.top; y < shown.top + shown.height; ++y) {
        const std::uint32_t* row =
            source + static_cast<std::ptrdiff_t>(nearest(y - target.top, picture.height(), target.height)) *
                         picture.width();
        std::uint32_t* out =
            pixels + static_cast<std::ptrdiff_t>(y - area.top) * stride + (shown.left - area.left);
        if (!picture.isIcon() && sameWidth) {
            std::memcpy(out, row + (shown.left - target.left), static_cast<std::size_t>(shown.width) * 4);
            continue;
        }
        for (int x = 0; x < shown.width; ++x) {
            const std::uint32_t pixel = row[m_columns[static_cast<std::size_t>(x)]];
            // A bitmap is opaque over its whole rectangle; an icon only inside its mask.
            if (!picture.isIcon() || (pixel >> 24) != 0)
                out[x] = pixel | Opaque;
        }
    }
}

} // namespace veloria
