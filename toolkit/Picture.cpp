/*
 * Builds pictures through make(), which checks that the pixel count fits the size, so a 4 by 3
 * picture needs exactly 12 pixels.
 */
#include "toolkit/Picture.h"

#include <stdexcept>

namespace veloria {

// Defined only here, so other files cannot call the constructor, which is public for make_shared's
// sake.
struct Picture::Private {};

Picture::Picture(Private, PictureKind kind, int width, int height, int depth,
                 std::vector<std::uint32_t> pixels)
    : m_kind(kind), m_width(width), m_height(height), m_depth(depth), m_pixels(std::move(pixels)) {}

std::shared_ptr<const Picture> Picture::make(PictureKind kind, int width, int height, int depth,
                                             std::vector<std::uint32_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("picture size does not match its pixels");
    return std::make_shared<const Picture>(Private{}, kind, width, height, depth, std::move(pixels));
}

} // namespace veloria
