#pragma once

#include <cstdint>
#include <vector>

namespace veloria::draw {

// A picture after quantising: palette colours are 0xRRGGBB, one index per pixel, top row first.
// transparent is empty for a bitmap; for an icon it marks the pixels whose mask bit is set, and
// those pixels' index must be that of black.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;
    std::vector<bool> transparent;
};

// A complete uncompressed 24-bit BMP file of 0xAARRGGBB pixels (alpha ignored), top row first.
std::vector<std::uint8_t> encodeBmp24(int width, int height, const std::vector<std::uint32_t>& pixels);

// A complete uncompressed 8-bit BMP file with a 256-entry palette.
std::vector<std::uint8_t> encodeBmp8(const IndexedImage& image);

// A complete single-image ICO file of depth 4 or 8, with its AND mask.
std::vector<std::uint8_t> encodeIco(const IndexedImage& image, int depth);

} // namespace veloria::draw
