#pragma once

#include "assets/PictureCatalogue.h"
#include "toolkit/Picture.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace veloria {

// Decodes the embedded file of the named image ("kaitei1", "NE1", "VEL4", "Form1", ...) into a new
// picture object on every call, so equal files still give distinct pictures.
// Throws std::out_of_range for a name that is not built in.
PicturePtr builtinPicture(std::string_view name);

// The stored file of the named image, byte for byte. Throws std::out_of_range for an unknown name.
std::span<const std::uint8_t> builtinPictureFile(std::string_view name);

// Every built-in picture with the kind, pixel size and depth its file has.
std::span<const PictureInfo> builtinPictureCatalogue();

} // namespace veloria
