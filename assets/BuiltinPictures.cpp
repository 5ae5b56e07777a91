#include "assets/BuiltinPictures.h"

#include "assets/EmbeddedAssets.h"
#include "assets/PictureDecoder.h"

#include <stdexcept>
#include <string>

namespace veloria {

std::span<const std::uint8_t> builtinPictureFile(std::string_view name) {
    if (findPictureInfo(name) == nullptr)
        throw std::out_of_range("no built-in picture named \"" + std::string(name) + "\"");
    for (const EmbeddedFile& file : embeddedAssetFiles()) {
        if (file.name == name)
            return file.bytes;
    }
    // The build embeds every catalogued file, so this means the build itself is broken.
    throw std::logic_error("built-in picture \"" + std::string(name) + "\" was not embedded");
}

PicturePtr builtinPicture(std::string_view name) {
    return decodePicture(builtinPictureFile(name));
}

std::span<const PictureInfo> builtinPictureCatalogue() {
    return pictureCatalogue;
}

} // namespace veloria
