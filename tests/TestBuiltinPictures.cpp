// Checks the committed picture files against the catalogue the scene's motion relies on.
#include "PictureInspection.h"
#include "assets/BuiltinPictures.h"

#include <gtest/gtest.h>

#include <string>

using namespace veloria;
using namespace veloria::inspect;

namespace {

// Puts two bytes together with the low one first, whatever the host's byte order: 0x42, 0x4D gives
// 0x4D42. The span does not check its index, so the caller must keep at + 1 inside the file.
std::uint32_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8);
}
// The upper half is already unsigned when it is shifted, so a set top bit does not overflow a
// signed int. Negative heights rely on this.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return le16(b, at) | le16(b, at + 2) << 16;
}

TEST(BuiltinPictures, FileHeadersMatchTheCatalogue) {
    for (const PictureInfo& info : builtinPictureCatalogue()) {
        SCOPED_TRACE(std::string(info.name));
        const auto file = builtinPictureFile(info.name);
        // An icon's 6-byte directory, 16-byte entry and 40-byte image header make 62 bytes, so the
        // reads at fixed offsets below stay inside the file. A shorter file ends the whole test.
        ASSERT_GE(file.size(), 62u);
        // A bitmap's info header follows its 14-byte file header. An icon instead stores the
        // offset of its image header at byte 18, which is read and checked before use.
        std::size_t header = 14;
        if (info.isIcon()) {
            EXPECT_EQ(le16(file, 2), 1u) << "not an icon file";
            EXPECT_EQ(le16(file, 4), 1u) << "not a single image";
            EXPECT_EQ(file[6], info.width);
            EXPECT_EQ(file[7], info.height);
            header = le32(file, 18);
            ASSERT_LT(header + 40, file.size());
        } else {
            EXPECT_EQ(le16(file, 0), 0x4D42u) << "not a BMP file";
        }
        EXPECT_EQ(static_cast<int>(le32(file, header + 4)), info.width);
        const auto height = static_cast<int>(le32(file, header + 8));
        // An icon's header counts colour rows and mask rows together, so 48 rows are stored as 96.
        // A bitmap may store a negative height to mark top-down rows, so only the size of the
        // number is compared.
        EXPECT_EQ(info.isIcon() ? height : std::abs(height), info.isIcon() ? 2 * info.height : info.height);
        EXPECT_EQ(static_cast<int>(le16(file, header + 14)), info.depth);
        EXPECT_EQ(le32(file, header + 16), 0u) << "compressed";

        // The raw header was checked above; now the decoded picture must agree with the same
        // catalogue entry.
        const PicturePtr picture = builtinPicture(info.name);
        EXPECT_EQ(picture->kind(), info.kind);
        EXPECT_EQ(picture->width(), info.width);
        EXPECT_EQ(picture->height(), info.height);
        EXPECT_EQ(picture->depth(), info.depth);
    }
}

TEST(BuiltinPictures, SeabedStripsAreTrueColourAndExactlyTheStripSize) {
    // The strips scroll 1028 apart; a strip of any other size leaves a gap or an overlap.
    for (const char* name : {"kaitei1", "kaitei2"}) {
        const PicturePtr strip = builtinPicture(name);
        EXPECT_EQ(strip->width(), 1024) << name;
        EXPECT_EQ(strip->height(), 150) << name;
        EXPECT_EQ(strip->depth(), 24) << name;
    }
}

// The corners are inclusive: {0, 1, 47, 38} is 48 columns wide and 38 rows high.
struct Extent {
    const char* name;
    Box figure;
};

// The figure's bounding box in each picture: the non-black pixels of a bitmap, the opaque ones of an icon.
const Extent extents[] = {
    {"kaitei1", {17, 22, 1007, 149}}, {"kaitei2", {4, 7, 1007, 149}}, {"VEL1", {40, 17, 172, 57}},
    {"VEL2", {39, 15, 174, 57}},      {"VEL3", {39, 16, 163, 57}},    {"VEL4", {39, 15, 174, 57}},
    {"MIZU1", {12, 44, 144, 91}},     {"MIZU2", {12, 44, 146, 90}},   {"MIZU3", {3, 44, 146, 88}},
    {"MIZU4", {12, 44, 146, 96}},     {"MIZU5", {12, 44, 146, 96}},   {"MIZU6", {12, 44, 146, 96}},
    {"MIZUL1", {105, 44, 237, 91}},   {"MIZUL2", {103, 44, 237, 90}}, {"MIZUL3", {103, 44, 246, 88}},
    {"MIZUL4", {103, 44, 237, 96}},   {"MIZUL5", {103, 44, 237, 96}}, {"MIZUL6", {103, 44, 237, 96}},
    {"NE1", {0, 1, 47, 38}},          {"NE2", {0, 1, 47, 47}},        {"NE3", {0, 10, 47, 46}},
    {"NE4", {0, 1, 47, 47}},          {"NE5", {0, 1, 47, 38}},        {"NE6", {0, 10, 47, 46}},
    {"TATU1", {6, 1, 29, 47}},        {"HARI1", {3, 6, 46, 41}},      {"hira1", {2, 20, 47, 37}},
    {"hira2", {2, 20, 47, 43}},       {"AWA1", {6, 4, 25, 28}},       {"AWA6", {6, 4, 25, 28}},
    {"AWA2", {16, 6, 30, 43}},        {"awa5", {16, 6, 30, 43}},      {"AWA3", {1, 1, 38, 47}},
    {"AWA4", {1, 1, 38, 47}},         {"awa7", {11, 2, 24, 27}},      {"awa8", {8, 2, 24, 28}},
    {"awa9", {9, 2, 22, 30}},         {"awa10", {17, 11, 29, 20}},    {"Form1", {1, 5, 30, 31}},
};

TEST(BuiltinPictures, FiguresLieWhereTheCatalogueSays) {
    for (const Extent& extent : extents) {
        const PicturePtr picture = builtinPicture(extent.name);
        // The match is exact, so a single stray figure pixel outside the expected rectangle widens
        // the box and fails.
        EXPECT_EQ(figureBox(*picture), extent.figure) << extent.name;
    }
}

TEST(BuiltinPictures, SeabedSandMeetsTheBottomRowAlongTheStrip) {
    const PicturePtr strip = builtinPicture("kaitei1");
    // In a rectangle one row high, the box gives the first and last figure column of row 149.
    EXPECT_EQ(figureBox(*strip, {0, 149, 1023, 149}), (Box{19, 149, 1007, 149}));
}

TEST(BuiltinPictures, FlatfishTailAloneReachesTheRightEdge) {
    // Only the tail may fill the last six columns: a 42x42 sprite nine columns on screen shows it.
    const struct {
        const char* name;
        Box tail;
    } tails[] = {{"hira1", {42, 30, 47, 35}}, {"hira2", {42, 32, 47, 37}}};
    for (const auto& frame : tails) {
        const PicturePtr picture = builtinPicture(frame.name);
        // The search covers all 48 rows of these columns, so any other part of the fish reaching
        // into them would enlarge the box.
        EXPECT_EQ(figureBox(*picture, {42, 0, 47, 47}), frame.tail) << frame.name;
    }
}

// The parts of an icon file a masked pixel is made of: its colour's palette entry and its mask bit.
struct StoredIconPixel {
    // Held as 0xRRGGBB, with the entry's fourth byte cleared so that it cannot make black look
    // like another colour.
    std::uint32_t colour;
    bool masked;
};

// Finds a pixel directly in the file's bytes, so the decoder can be checked against it. Header,
// palette, colour rows and mask rows follow one another, and each start is computed from the one
// before. A depth other than 8 is read as 4 bits per pixel; x and y must lie inside the picture.
StoredIconPixel storedPixel(std::span<const std::uint8_t> file, const PictureInfo& info, int x, int y) {
    const std::size_t header = le32(file, 18);
    const std::size_t palette = header + le32(file, header);
    // The palette holds 2^depth entries of 4 bytes: 64 bytes at depth 4, 1024 at depth 8.
    const std::size_t colourRows = palette + (std::size_t{1} << info.depth) * 4;
    // Rows are padded to whole 32-bit words. At width 48 and depth 4, 192 bits take 24 bytes; the
    // mask's 48 bits take two words, 8 bytes.
    const std::size_t colourStride = (static_cast<std::size_t>(info.width * info.depth) + 31) / 32 * 4;
    const std::size_t maskRows = colourRows + colourStride * static_cast<std::size_t>(info.height);
    const std::size_t maskStride = (static_cast<std::size_t>(info.width) + 31) / 32 * 4;
    // Rows are stored bottom up, so y = 0 of a 48-row icon is stored row 47.
    const auto row = static_cast<std::size_t>(info.height - 1 - y);
    const std::uint8_t packed =
        file[colourRows + row * colourStride + static_cast<std::size_t>(x * info.depth / 8)];
    // At 4 bits the left pixel of a pair sits in the high half: x = 5 is the low half of byte 2.
    const std::size_t index = info.depth == 8 ? packed : (x % 2 == 0 ? packed >> 4 : packed & 0x0F);
    // Mask bits run from the highest down: x = 10 is in byte 1, shifted right by 5.
    const bool masked =
        (file[maskRows + row * maskStride + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
    return {le32(file, palette + index * 4) & 0xFFFFFF, masked};
}

TEST(BuiltinPictures, IconsAreTransparentBlackOutsideTheirFigure) {
    // A masked pixel of any colour but black would invert what lies behind it.
    for (const PictureInfo& info : builtinPictureCatalogue()) {
        if (!info.isIcon())
            continue;
        const auto file = builtinPictureFile(info.name);
        const PicturePtr picture = builtinPicture(info.name);
        int masked = 0;
        for (int y = 0; y < info.height; ++y) {
            for (int x = 0; x < info.width; ++x) {
                const StoredIconPixel stored = storedPixel(file, info, x, y);
                EXPECT_TRUE(!stored.masked || stored.colour == 0) << info.name << " at " << x << "," << y;
                // The decoder's transparency must follow the mask bit, not the colour, since a
                // figure may contain opaque black.
                EXPECT_EQ(stored.masked, picture->isTransparent(x, y));
                masked += stored.masked ? 1 : 0;
            }
        }
        EXPECT_GT(masked, 0) << info.name << " has no transparent pixel";
    }
}

TEST(BuiltinPictures, BitmapsLieOnBlack) {
    for (const PictureInfo& info : builtinPictureCatalogue()) {
        if (info.isIcon())
            continue;
        const PicturePtr picture = builtinPicture(info.name);
        // Only the four corners are sampled. The first one spells out std::pair, which fixes the
        // type of the other braces.
        for (auto [x, y] :
             {std::pair{0, 0}, {info.width - 1, 0}, {0, info.height - 1}, {info.width - 1, info.height - 1}})
            EXPECT_EQ(picture->pixel(x, y), 0xFF000000u) << info.name << " at " << x << "," << y;
    }
}

// Limits how many white neighbours a dot may have. The four dots of a ring touch diagonally,
// giving each at least two neighbours, so the pictures with rings use Any.
enum class Dots { Any, SinglesAndPairs, PairsOnly };

struct BubbleDots {
    const char* name;
    // Counts all opaque pixels, those of rings included.
    int white;
    int rings; // four white pixels around a transparent centre
    Dots dots;
};

const BubbleDots bubbles[] = {
    {"AWA1", 14, 0, Dots::SinglesAndPairs},
    {"AWA6", 14, 0, Dots::SinglesAndPairs},
    {"AWA2", 19, 0, Dots::SinglesAndPairs},
    {"awa5", 19, 0, Dots::SinglesAndPairs},
    {"AWA3", 20, 0, Dots::PairsOnly},
    {"AWA4", 20, 0, Dots::PairsOnly},
    {"awa7", 14, 2, Dots::Any},
    {"awa8", 15, 2, Dots::Any},
    {"awa9", 17, 3, Dots::Any},
    {"awa10", 10, 1, Dots::Any},
};

// Coordinates outside the picture give false before pixel() is reached, so callers may look past
// the edges.
bool isWhite(const Picture& p, int x, int y) {
    return x >= 0 && y >= 0 && x < p.width() && y < p.height() && p.pixel(x, y) == 0xFFFFFFFFu;
}

// Looks at all eight surrounding positions, diagonals included, and leaves out the pixel itself.
int whiteNeighbours(const Picture& p, int x, int y) {
    int count = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx)
            count += (dx != 0 || dy != 0) && isWhite(p, x + dx, y + dy) ? 1 : 0;
    }
    return count;
}

TEST(BuiltinPictures, BubblesAreWhiteDotsPairsAndRings) {
    for (const BubbleDots& bubble : bubbles) {
        SCOPED_TRACE(bubble.name);
        const PicturePtr picture = builtinPicture(bubble.name);
        int white = 0, rings = 0;
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                if (picture->isTransparent(x, y)) {
                    // At the picture's border one of these four lies outside and reads as not
                    // white, so no ring is counted there.
                    const bool ring = isWhite(*picture, x - 1, y) && isWhite(*picture, x + 1, y) &&
                                      isWhite(*picture, x, y - 1) && isWhite(*picture, x, y + 1);
                    rings += ring ? 1 : 0;
                    continue;
                }
                ASSERT_TRUE(isWhite(*picture, x, y)) << "a dot of another colour at " << x << "," << y;
                ++white;
                const int neighbours = whiteNeighbours(*picture, x, y);
                if (bubble.dots == Dots::SinglesAndPairs) {
                    // One neighbour at most rules out larger groups: in a row of three, the middle
                    // dot has two.
                    EXPECT_LE(neighbours, 1) << "more than a pair at " << x << "," << y;
                } else if (bubble.dots == Dots::PairsOnly) {
                    EXPECT_EQ(neighbours, 1) << "not a pair at " << x << "," << y;
                }
            }
        }
        EXPECT_EQ(white, bubble.white);
        EXPECT_EQ(rings, bubble.rings);
    }
}

} // namespace
