// Arbitrary bytes as a .bmp or .ico file. The decoder either refuses them with PictureDecodeError or returns
// a picture that keeps every promise the renderer relies on.
#include "assets/PictureDecoder.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace veloria;

// Aborts instead of using assert, so the check also runs in builds with NDEBUG and the fuzzer
// records the input as a crash.
void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "decoded picture breaks a promise: %s\n", what);
        std::abort();
    }
}

bool isDepthOf(const Picture& picture) {
    return picture.isIcon() ? picture.depth() == 4 || picture.depth() == 8
                            : picture.depth() == 8 || picture.depth() == 24;
}

void checkPicture(const Picture& picture, const std::uint8_t* data) {
    // Reads the first byte without looking at the size, so it relies on decodePicture having
    // thrown for empty input.
    require(picture.isIcon() == (data[0] == 0), "kind follows the file's magic");
    require(picture.width() > 0 && picture.width() <= MaxPictureDimension, "width in range");
    require(picture.height() > 0 && picture.height() <= MaxPictureDimension, "height in range");
    require(isDepthOf(picture), "a depth this kind is stored with");
    // Both factors are widened before multiplying, so the product is not computed in int.
    require(picture.pixels().size() ==
                static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()),
            "one pixel per position");
    for (const std::uint32_t pixel : picture.pixels()) {
        const std::uint32_t alpha = pixel >> 24;
        // The conditional binds looser than ||, so the second alternative belongs to icons alone:
        // 0x00000000 passes in an icon, while 0x00FFFFFF fails there because its colour is not
        // black.
        require(picture.isIcon() ? alpha == 0xFF || pixel == 0 : alpha == 0xFF,
                "bitmaps opaque, icons opaque or transparent black");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only PictureDecodeError counts as a refusal; another exception type leaves this function and
    // ends the run as a finding.
    try {
        const PicturePtr picture = decodePicture({data, size});
        require(picture != nullptr, "a picture or an error");
        checkPicture(*picture, data);
    } catch (const PictureDecodeError&) {
    }
    return 0;
}
