#pragma once

#include "toolkit/Picture.h"

#include <cstdint>
#include <span>
#include <stdexcept>

namespace veloria {

// The reason bytes could not be decoded, in what().
class PictureDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Larger pictures are refused before any pixel is read, so a forged header cannot make us allocate
// gigabytes.
constexpr int MaxPictureDimension = 4096;

// Decodes one picture file into a new picture object. Understood: an uncompressed BMP (BI_RGB,
// 24-bit, or 8-bit with a palette; bottom-up or top-down) and an ICO holding a single 4-bit or 8-bit
// image with its AND mask, whose masked pixels become transparent (0x00000000).
// Throws PictureDecodeError for any other or malformed input; never reads outside bytes.
PicturePtr decodePicture(std::span<const std::uint8_t> bytes);

} // namespace veloria
