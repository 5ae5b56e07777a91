#pragma once

#include "assets/PictureCatalogue.h"
#include "tools/draw/ArtworkTable.h"
#include "tools/draw/PictureWriter.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veloria::draw {

// Draws every catalogued picture, quantises each palette group, and writes the files, checking each
// written file by decoding it again. Every problem is reported on stderr and counted; a picture
// that could not be drawn at its catalogued size is not written.
class PicturePipeline {
public:
    PicturePipeline(std::filesystem::path outputDir, std::optional<std::filesystem::path> previewDir);

    // Runs every step; returns the number of problems reported.
    int run();

private:
    struct Drawn {
        const PictureInfo* info = nullptr;
        PaletteGroup group = PaletteGroup::Seabed;
        std::vector<std::uint32_t> argb; // 0xAARRGGBB; icons hold 0 where transparent
        IndexedImage indexed;
        std::vector<std::uint8_t> file;
    };

    void drawAll();
    void draw(const PictureInfo& info, const Artwork& artwork);
    void quantiseGroup(PaletteGroup group);
    std::vector<std::uint32_t> collidingColours(const std::vector<Drawn*>& members) const;
    void quantiseVga();
    void encodeAll();
    void verify(const Drawn& picture);
    void checkEqualPairs();
    void writeAll();
    void writePreview(const Drawn& picture);
    const Drawn* find(std::string_view name) const;
    void report(std::string_view name, const std::string& message);

    std::filesystem::path m_outputDir;
    std::optional<std::filesystem::path> m_previewDir;
    std::vector<Drawn> m_pictures;
    int m_problems = 0;
};

} // namespace veloria::draw
