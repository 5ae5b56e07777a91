#pragma once

#include "toolkit/Picture.h"

#include <array>
#include <string_view>

namespace veloria {

// One built-in picture as the scene expects it: the image's name, and the kind, pixel size and
// colour depth its stored file must have.
struct PictureInfo {
    std::string_view name;
    PictureKind kind;
    int width;
    int height;
    int depth;

    bool isIcon() const { return kind == PictureKind::Icon; }
    // The stored file's extension, by kind.
    std::string_view extension() const { return isIcon() ? ".ico" : ".bmp"; }
};

namespace catalogue_detail {
constexpr PictureKind B = PictureKind::Bitmap;
constexpr PictureKind I = PictureKind::Icon;
} // namespace catalogue_detail

// Every built-in picture, in the order the scene's sprites are listed. The file of each is
// assets/<name><extension>.
inline constexpr std::array<PictureInfo, 40> pictureCatalogue{{
    {"kaitei1", catalogue_detail::B, 1024, 150, 24}, {"kaitei2", catalogue_detail::B, 1024, 150, 24},
    {"MIZU1", catalogue_detail::B, 250, 100, 8},     {"MIZU2", catalogue_detail::B, 250, 100, 8},
    {"MIZU3", catalogue_detail::B, 250, 100, 8},     {"MIZU4", catalogue_detail::B, 250, 100, 8},
    {"MIZU5", catalogue_detail::B, 250, 100, 8},     {"MIZU6", catalogue_detail::B, 250, 100, 8},
    {"NE1", catalogue_detail::I, 48, 48, 8},         {"AWA1", catalogue_detail::I, 32, 32, 4},
    {"NE2", catalogue_detail::I, 48, 48, 8},         {"AWA2", catalogue_detail::I, 48, 48, 8},
    {"NE4", catalogue_detail::I, 48, 48, 8},         {"AWA3", catalogue_detail::I, 48, 48, 8},
    {"AWA4", catalogue_detail::I, 48, 48, 8},        {"awa5", catalogue_detail::I, 48, 48, 8},
    {"NE5", catalogue_detail::I, 48, 48, 8},         {"NE3", catalogue_detail::I, 48, 48, 8},
    {"NE6", catalogue_detail::I, 48, 48, 8},         {"AWA6", catalogue_detail::I, 32, 32, 4},
    {"TATU1", catalogue_detail::I, 48, 48, 8},       {"HARI1", catalogue_detail::I, 48, 48, 8},
    {"hira1", catalogue_detail::I, 48, 48, 8},       {"hira2", catalogue_detail::I, 48, 48, 8},
    {"VEL1", catalogue_detail::B, 250, 70, 8},       {"VEL2", catalogue_detail::B, 250, 70, 8},
    {"VEL3", catalogue_detail::B, 250, 70, 8},       {"VEL4", catalogue_detail::B, 250, 70, 8},
    {"MIZUL6", catalogue_detail::B, 250, 100, 8},    {"MIZUL5", catalogue_detail::B, 250, 100, 8},
    {"MIZUL4", catalogue_detail::B, 250, 100, 8},    {"MIZUL3", catalogue_detail::B, 250, 100, 8},
    {"MIZUL2", catalogue_detail::B, 250, 100, 8},    {"MIZUL1", catalogue_detail::B, 250, 100, 8},
    {"awa7", catalogue_detail::I, 32, 32, 8},        {"awa8", catalogue_detail::I, 32, 32, 8},
    {"awa9", catalogue_detail::I, 32, 32, 4},        {"awa10", catalogue_detail::I, 32, 32, 4},
    {"Form1", catalogue_detail::I, 32, 32, 8},       {"Form2", catalogue_detail::I, 32, 32, 8},
}};

// The catalogue entry of a picture, or nullptr for a name that is not built in.
constexpr const PictureInfo* findPictureInfo(std::string_view name) {
    for (const PictureInfo& info : pictureCatalogue) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}

} // namespace veloria
