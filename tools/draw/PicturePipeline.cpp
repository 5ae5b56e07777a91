/*
 * Turns the functions of the artwork table into finished picture files. Each catalogue entry that
 * draws at its proper size becomes a Drawn record in m_pictures, and the later steps fill that
 * record in place: quantising sets indexed, encoding sets file, and writing takes its bytes from
 * file. run() fixes this order, as each step reads what an earlier one left in the records.
 * Problems pass through report(), which counts them and returns, so one bad picture does not hide
 * those after it.
 */
#include "tools/draw/PicturePipeline.h"

#include "assets/PictureDecoder.h"
#include "tools/draw/Quantiser.h"

#include <QImage>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>

namespace veloria::draw {

namespace {

constexpr int OpaqueThreshold = 128; // alpha from which an icon's pixel counts as part of the figure
constexpr std::size_t PaletteSize = 256;
// Bounds the loop in quantiseGroup(), where each round builds a new palette and indexes the whole
// group again.
constexpr int MaxPinRounds = 4;
constexpr std::uint32_t OpaqueAlpha = 0xFF000000u;

// Testing for non-zero is enough because draw() has already reduced each pixel to alpha 0 or 255.
bool isOpaque(std::uint32_t argb) {
    return argb >> 24 != 0;
}

IndexedImage indexImage(const std::vector<std::uint32_t>& argb, const PictureInfo& info,
                        NearestColour& nearest) {
    IndexedImage out{info.width, info.height, nearest.palette(), {}, {}};
    out.indices.reserve(argb.size());
    for (std::uint32_t pixel : argb) {
        // IndexedImage wants transparent pixels to carry the index of black, so this relies on
        // entry 0 of the palette being black.
        out.indices.push_back(isOpaque(pixel) ? nearest.indexOf(pixel & 0xFFFFFF) : 0);
        // The flags stay empty for a bitmap, and expectedPixels() takes an empty vector to mean
        // that there is no mask.
        if (info.isIcon())
            out.transparent.push_back(!isOpaque(pixel));
    }
    return out;
}

// The pixels the stored file must decode to.
std::vector<std::uint32_t> expectedPixels(const std::vector<std::uint32_t>& argb, const IndexedImage& indexed,
                                          bool trueColour) {
    std::vector<std::uint32_t> pixels(argb.size());
    for (std::size_t i = 0; i < argb.size(); ++i) {
        // This test must come first: a 24-bit picture is never quantised, so the last branch would
        // read from empty vectors.
        if (trueColour)
            pixels[i] = OpaqueAlpha | (argb[i] & 0xFFFFFF);
        else if (!indexed.transparent.empty() && indexed.transparent[i])
            pixels[i] = 0;
        else
            pixels[i] = OpaqueAlpha | indexed.palette[indexed.indices[i]];
    }
    return pixels;
}

} // namespace

PicturePipeline::PicturePipeline(std::filesystem::path outputDir,
                                 std::optional<std::filesystem::path> previewDir)
    : m_outputDir(std::move(outputDir)), m_previewDir(std::move(previewDir)) {}

int PicturePipeline::run() {
    drawAll();
    for (PaletteGroup group : {PaletteGroup::Swimmers, PaletteGroup::SmallFish, PaletteGroup::Visitors,
                               PaletteGroup::Bubbles, PaletteGroup::WindowIcons})
        quantiseGroup(group);
    quantiseVga();
    // Needs both quantising steps behind it, because the encoders throw on an indexed picture
    // whose indices are still empty.
    encodeAll();
    checkEqualPairs();
    // Files are written even after problems were counted, so only the return value tells the
    // caller that something went wrong.
    writeAll();
    return m_problems;
}

void PicturePipeline::report(std::string_view name, const std::string& message) {
    std::cerr << "veloria-draw: " << name << ": " << message << '\n';
    ++m_problems;
}

void PicturePipeline::drawAll() {
    const auto table = artworkTable();
    // Drawn keeps the address of info, so the loop variable has to be a reference to the catalogue
    // entry and not a local copy.
    for (const PictureInfo& info : pictureCatalogue) {
        const auto artwork =
            std::find_if(table.begin(), table.end(), [&](auto& a) { return a.name == info.name; });
        if (artwork == table.end())
            report(info.name, "no drawing function");
        else
            draw(info, *artwork);
    }
}

void PicturePipeline::draw(const PictureInfo& info, const Artwork& artwork) {
    // This format holds one 32-bit value per pixel with colours not multiplied by alpha, so the
    // scan lines can be read as QRgb below.
    const QImage image = artwork.draw().convertToFormat(QImage::Format_ARGB32);
    // Returning before the push_back keeps the picture out of m_pictures, so no later step sees it
    // and find() gives null for its name.
    if (image.width() != info.width || image.height() != info.height) {
        report(info.name, "drawn at " + std::to_string(image.width()) + "x" + std::to_string(image.height()) +
                              ", not written");
        return;
    }
    Drawn drawn{&info, artwork.group, {}, {}, {}};
    // Gathered over all pixels so that a bitmap is reported once, not once per pixel.
    bool translucentBitmap = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const bool opaque = qAlpha(line[x]) >= OpaqueThreshold;
            translucentBitmap = translucentBitmap || (!info.isIcon() && qAlpha(line[x]) != 255);
            // An icon pixel of alpha 127 becomes 0, colour included, while one of alpha 128
            // becomes fully opaque. A bitmap pixel keeps its colour at any alpha.
            drawn.argb.push_back(opaque || !info.isIcon() ? OpaqueAlpha | (line[x] & 0xFFFFFF) : 0);
        }
    }
    if (translucentBitmap)
        report(info.name, "a bitmap must be opaque; its translucent pixels are written opaque");
    m_pictures.push_back(std::move(drawn));
}

// Gives the 8-bit pictures of a group one shared palette, built from their summed colour counts.
// If different drawings then come out with the same indices, the colours in which they differ are
// pinned and the whole group is done again.
void PicturePipeline::quantiseGroup(PaletteGroup group) {
    // The pointers stay valid because nothing adds to or removes from m_pictures after drawAll().
    std::vector<Drawn*> members;
    ColourCounts counts;
    for (Drawn& picture : m_pictures) {
        if (picture.group != group || picture.info->depth != 8)
            continue;
        members.push_back(&picture);
        for (std::uint32_t pixel : picture.argb) {
            // Transparent pixels are stored as 0 and would otherwise be counted as black.
            if (isOpaque(pixel))
                ++counts[pixel & 0xFFFFFF];
        }
    }
    // Two different drawings must not come out equal; their differing colours get entries of their own.
    std::vector<std::uint32_t> pinned{Black};
    for (int round = 0; round < MaxPinRounds && !members.empty(); ++round) {
        NearestColour nearest(buildPalette(counts, PaletteSize, pinned));
        for (Drawn* member : members)
            member->indexed = indexImage(member->argb, *member->info, nearest);
        const auto colliding = collidingColours(members);
        if (colliding.empty())
            return;
        // Pins add up over the rounds, so colours separated in one round are still passed to
        // buildPalette() in the next.
        pinned.insert(pinned.end(), colliding.begin(), colliding.end());
    }
    // Reached when the last round still had a collision, or when the group is empty; an empty
    // group is no problem, and front() needs a member.
    if (!members.empty())
        report(members.front()->info->name, "its group still has different drawings that quantise equal");
}

// Compares each pair of members once and needs their indexed images to be up to date.
std::vector<std::uint32_t> PicturePipeline::collidingColours(const std::vector<Drawn*>& members) const {
    std::vector<std::uint32_t> colours;
    for (std::size_t a = 0; a < members.size(); ++a) {
        for (std::size_t b = a + 1; b < members.size(); ++b) {
            const Drawn& first = *members[a];
            const Drawn& second = *members[b];
            // Passes over pairs that were drawn alike and pairs that already differ once
            // quantised. The members share a palette, so equal indices mean equal colours.
            if (first.argb == second.argb || first.indexed.indices != second.indexed.indices ||
                first.indexed.transparent != second.indexed.transparent)
                continue;
            // Equal indices imply equal pixel counts, which keeps second.argb[i] in range. The
            // masks are equal too, so a pixel that differs is opaque in both drawings.
            for (std::size_t i = 0; i < first.argb.size(); ++i) {
                if (first.argb[i] != second.argb[i])
                    colours.insert(colours.end(), {first.argb[i] & 0xFFFFFF, second.argb[i] & 0xFFFFFF});
            }
        }
    }
    // std::unique drops only neighbouring duplicates, so the colours have to be sorted first.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

// The palette is fixed, so no colours are counted or pinned, and one NearestColour serves all
// 4-bit pictures.
void PicturePipeline::quantiseVga() {
    NearestColour nearest(vgaPalette());
    for (Drawn& picture : m_pictures) {
        if (picture.info->depth == 4)
            picture.indexed = indexImage(picture.argb, *picture.info, nearest);
    }
}

void PicturePipeline::encodeAll() {
    for (Drawn& picture : m_pictures) {
        const PictureInfo& info = *picture.info;
        if (info.depth == 24)
            picture.file = encodeBmp24(info.width, info.height, picture.argb);
        else if (info.isIcon())
            picture.file = encodeIco(picture.indexed, info.depth);
        else
            picture.file = encodeBmp8(picture.indexed);
        verify(picture);
    }
}

// Reads the encoded bytes back through decodePicture() and compares kind, depth and pixels with
// what the quantised picture should give.
void PicturePipeline::verify(const Drawn& picture) {
    try {
        const PicturePtr decoded = decodePicture(picture.file);
        const bool sameForm =
            decoded->kind() == picture.info->kind && decoded->depth() == picture.info->depth;
        // The pixels are compared only when kind and depth already match.
        if (!sameForm ||
            decoded->pixels() != expectedPixels(picture.argb, picture.indexed, picture.info->depth == 24))
            report(picture.info->name, "the written file does not decode to the quantised picture");
    } catch (const PictureDecodeError& error) {
        // A decoding error is counted here and goes no further, so the remaining pictures are
        // still encoded.
        report(picture.info->name, std::string("the written file does not decode: ") + error.what());
    }
}

const PicturePipeline::Drawn* PicturePipeline::find(std::string_view name) const {
    const auto found =
        std::find_if(m_pictures.begin(), m_pictures.end(), [&](auto& p) { return p.info->name == name; });
    return found == m_pictures.end() ? nullptr : &*found;
}

void PicturePipeline::checkEqualPairs() {
    for (const EqualPair& pair : equalPairs()) {
        const Drawn* first = find(pair.first);
        const Drawn* second = find(pair.second);
        // A pair with an undrawn picture is passed over. Whole files are compared, so an indexed
        // pair must agree in its palette as well as its pixels.
        if (first && second && first->file != second->file)
            report(pair.second, "must be byte for byte equal to " + std::string(pair.first));
    }
}

void PicturePipeline::writeAll() {
    std::filesystem::create_directories(m_outputDir);
    for (const Drawn& picture : m_pictures) {
        const auto path =
            m_outputDir / (std::string(picture.info->name) + std::string(picture.info->extension()));
        // A file that does not exist yet reads as empty, which differs from any encoded picture,
        // so it gets written.
        std::ifstream old(path, std::ios::binary);
        const std::vector<std::uint8_t> current{std::istreambuf_iterator<char>(old),
                                                std::istreambuf_iterator<char>()};
        // An unchanged file keeps its time stamp, so the build does not embed it again.
        if (current != picture.file) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(picture.file.data()),
                      static_cast<std::streamsize>(picture.file.size()));
            if (!out)
                report(picture.info->name, "cannot write " + path.string());
        }
        // Stands outside the comparison above, so previews are made again even for unchanged
        // files.
        if (m_previewDir)
            writePreview(picture);
    }
}

// Paints the preview from the decoded file, not from the drawing, so it shows the reduced colours
// and the icon mask as stored.
void PicturePipeline::writePreview(const Drawn& picture) {
    std::filesystem::create_directories(*m_previewDir);
    PicturePtr decoded;
    try {
        decoded = decodePicture(picture.file);
    } catch (const PictureDecodeError&) {
        return; // already reported by verify()
    }
    QImage image(decoded->width(), decoded->height(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, decoded->pixel(x, y));
    }
    const auto path = *m_previewDir / (std::string(picture.info->name) + ".png");
    if (!image.save(QString::fromStdString(path.string()), "PNG"))
        report(picture.info->name, "cannot write the preview " + path.string());
}

} // namespace veloria::draw
