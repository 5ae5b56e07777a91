#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace veloria {

enum class PictureKind { Bitmap, Icon };

// An immutable picture: a bitmap (every pixel drawn) or an icon (pixels outside its mask are transparent).
// Identity is the object: two pictures equal in content are still two pictures, and sprites tell
// animation frames apart by pointer.
class Picture {
public:
    // Pixels are 0xAARRGGBB, row-major, top row first. A bitmap's pixels must all be opaque (alpha 255);
    // an icon's pixels are opaque inside its figure and 0x00000000 (transparent black) outside it.
    // depth is the colour depth the picture was stored with, in bits per pixel (4, 8 or 24).
    static std::shared_ptr<const Picture> make(PictureKind kind, int width, int height, int depth,
                                               std::vector<std::uint32_t> pixels);

    PictureKind kind() const { return m_kind; }
    bool isIcon() const { return m_kind == PictureKind::Icon; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int depth() const { return m_depth; }

    // The size a sprite without a stretch flag takes: a bitmap's own, 32x32 for any icon.
    int displayWidth() const { return isIcon() ? IconDisplaySize : m_width; }
    int displayHeight() const { return isIcon() ? IconDisplaySize : m_height; }

    std::uint32_t pixel(int x, int y) const { return m_pixels[static_cast<std::size_t>(y * m_width + x)]; }
    bool isTransparent(int x, int y) const { return (pixel(x, y) >> 24) == 0; }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }

    static constexpr int IconDisplaySize = 32;

    struct Private;
    Picture(Private, PictureKind kind, int width, int height, int depth, std::vector<std::uint32_t> pixels);

private:
    PictureKind m_kind;
    int m_width;
    int m_height;
    int m_depth;
    std::vector<std::uint32_t> m_pixels;
};

using PicturePtr = std::shared_ptr<const Picture>;

} // namespace veloria
