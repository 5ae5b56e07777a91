/*
 * Builds small BMP and ICO files in memory and checks the pixels or the error that decodePicture
 * gives for them. dib writes a bitmap header with its palette and rows, bmpFile or icoFile wraps
 * the result in a file, and the sample functions supply the pixel data. The samples are decoded
 * whole, then cut at every shorter length, and altered copies must fail with a particular message.
 */
#include "assets/PictureDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace veloria;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the low byte first, as both formats do, and drops bits above the sixteenth: 0x0102
// becomes 02 01. The vector does not grow here, so both bytes must already exist.
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// A 40-byte BITMAPINFOHEADER, then the palette (0xRRGGBB entries) and the stored pixel rows.
Bytes dib(int width, int height, int bitCount, const std::vector<std::uint32_t>& palette, const Bytes& rows) {
    Bytes b(40 + palette.size() * 4);
    put32(b, 0, 40);
    put32(b, 4, static_cast<std::uint32_t>(width));
    // A negative height marks rows stored from the top down. It wraps in the conversion, so -2 is
    // stored as 0xFFFFFFFE, which reads back as -2 in a signed field.
    put32(b, 8, static_cast<std::uint32_t>(height));
    put16(b, 12, 1);
    put16(b, 14, static_cast<std::uint32_t>(bitCount));
    // bmpFile reads this count back to work out where the pixels start.
    put32(b, 32, static_cast<std::uint32_t>(palette.size()));
    // Low byte first turns 0xRRGGBB into blue, green, red and a zero byte, the order in which a
    // palette entry is stored.
    for (std::size_t i = 0; i < palette.size(); ++i)
        put32(b, 40 + i * 4, palette[i]);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
}

Bytes bmpFile(const Bytes& info) {
    Bytes b(14);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(14 + info.size()));
    // Two of the four count bytes are enough for these palettes. Three colours put the pixels at
    // 14 + 40 + 12 = 66.
    const std::uint32_t colours = info[32] | info[33] << 8;
    put32(b, 10, 14 + 40 + colours * 4);
    b.insert(b.end(), info.begin(), info.end());
    return b;
}

Bytes icoFile(int width, int height, int depth, const Bytes& image) {
    // A 6-byte directory header and one 16-byte entry make 22 bytes, which is also the image
    // offset written below. The entry repeats size and depth, so it has to agree with the bitmap
    // header behind it.
    Bytes b(22);
    put16(b, 2, 1);
    put16(b, 4, 1);
    b[6] = static_cast<std::uint8_t>(width);
    b[7] = static_cast<std::uint8_t>(height);
    put16(b, 10, 1);
    put16(b, 12, static_cast<std::uint32_t>(depth));
    put32(b, 14, static_cast<std::uint32_t>(image.size()));
    put32(b, 18, 22);
    b.insert(b.end(), image.begin(), image.end());
    return b;
}

constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF;

// 3x2, 8 bits: top row red green blue, bottom row blue blue red; rows padded to 4 bytes.
Bytes bitmap8(bool topDown) {
    const Bytes top{0, 1, 2, 0}, bottom{2, 2, 0, 0};
    // Row order and the sign of the height change together, so both variants describe the same
    // picture and must decode to the same pixels.
    Bytes rows = topDown ? top : bottom;
    const Bytes& second = topDown ? bottom : top;
    rows.insert(rows.end(), second.begin(), second.end());
    return bmpFile(dib(3, topDown ? -2 : 2, 8, {Red, Green, Blue}, rows));
}

// 3x2, 24 bits, bottom-up, stored blue first: top row red green blue, bottom row black white black.
Bytes bitmap24() {
    // Three pixels take 9 bytes and are padded to 12. The first twelve bytes are the bottom row,
    // and the top row begins with 0, 0, 255, which is red.
    const Bytes rows{0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    Bytes info = dib(3, 2, 24, {}, rows);
    return bmpFile(info);
}

// 3x2 icon, 4 bits: top row black red green, bottom row green green red; the mask hides the top
// right and bottom left pixels.
Bytes icon4() {
    // All 16 entries that 4 bits can address are written, because the colour count is set to zero
    // further down, which stands for the full palette.
    std::vector<std::uint32_t> palette(16, 0);
    palette[1] = Red;
    palette[2] = Green;
    // Two indices share a byte, the left pixel in the high half: 0x22, 0x10 gives 2, 2, 1 and an
    // unused half.
    const Bytes colour{0x22, 0x10, 0, 0, 0x01, 0x20, 0, 0};
    // One bit per pixel with the leftmost in the highest bit: 0x80 hides the first pixel of the
    // bottom row, 0x20 the third of the top row.
    const Bytes mask{0x80, 0, 0, 0, 0x20, 0, 0, 0};
    Bytes rows = colour;
    rows.insert(rows.end(), mask.begin(), mask.end());
    // The header height is 4 for a 2-row icon, because it counts the colour rows and the mask rows
    // together.
    Bytes image = dib(3, 4, 4, palette, rows);
    put32(image, 32, 0); // a full palette, as icons usually store it
    return icoFile(3, 2, 4, image);
}

Bytes icon8() {
    Bytes rows{1, 0, 0, 0, 0, 1, 0, 0};                   // bottom row red black, top row black red
    rows.insert(rows.end(), {0x40, 0, 0, 0, 0, 0, 0, 0}); // hides the bottom row's second pixel
    return icoFile(2, 2, 8, dib(2, 4, 8, {0x000000, Red}, rows));
}

void expectPixels(const PicturePtr& picture, const std::vector<std::uint32_t>& expected) {
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixels(), expected);
}

TEST(PictureDecoder, EightBitBitmapReadsEitherRowOrder) {
    for (bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        const PicturePtr picture = decodePicture(bitmap8(topDown));
        EXPECT_EQ(picture->kind(), PictureKind::Bitmap);
        EXPECT_EQ(picture->width(), 3);
        EXPECT_EQ(picture->height(), 2);
        EXPECT_EQ(picture->depth(), 8);
        expectPixels(picture, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000});
    }
}

TEST(PictureDecoder, TwentyFourBitBitmapIsStoredBlueFirst) {
    const PicturePtr picture = decodePicture(bitmap24());
    EXPECT_EQ(picture->depth(), 24);
    expectPixels(picture, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF000000, 0xFFFFFFFF, 0xFF000000});
}

TEST(PictureDecoder, IconMaskMakesPixelsTransparentAndKeepsOpaqueBlack) {
    const PicturePtr four = decodePicture(icon4());
    EXPECT_EQ(four->kind(), PictureKind::Icon);
    EXPECT_EQ(four->depth(), 4);
    // A masked pixel becomes 0x00000000 whatever its colour, here green in both places, while an
    // unmasked black one keeps its full alpha.
    expectPixels(four, {0xFF000000, 0xFFFF0000, 0x00000000, 0x00000000, 0xFF00FF00, 0xFFFF0000});
    const PicturePtr eight = decodePicture(icon8());
    EXPECT_EQ(eight->depth(), 8);
    expectPixels(eight, {0xFF000000, 0xFFFF0000, 0xFFFF0000, 0x00000000});
}

TEST(PictureDecoder, EveryTruncationFailsCleanly) {
    // Each sample ends in padding bytes, so even a file that lacks nothing but padding must be
    // refused.
    for (const Bytes& whole : {bitmap8(false), bitmap8(true), bitmap24(), icon4(), icon8()}) {
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_THROW(decodePicture(cut), PictureDecodeError)
                << "length " << length << " of " << whole.size();
        }
    }
}

// make runs only when its case is reached. The reason also pins down which check fires, so
// reordering the decoder's checks can break a case.
struct Broken {
    const char* what;
    std::function<Bytes()> make;
    const char* reason; // a fragment of the error message
};

Bytes edit(Bytes b, const std::function<void(Bytes&)>& change) {
    change(b);
    return b;
}

constexpr std::size_t Info = 14;     // the bitmap header's offset in a BMP file
constexpr std::size_t IconInfo = 22; // and in our single-image ICO files

// Offsets added to Info or IconInfo are the fields that dib writes: 4 width, 8 height, 12 planes,
// 14 depth, 32 colour count; 16 is the compression. Some values aim at arithmetic: a pixel offset
// of 0xFFFFFFF0 plus 24 bytes of rows would wrap to 8 in 32 bits, and 0x80000000 has no positive
// counterpart as a signed height. A width of 4096 passes the size limit but needs 24576 bytes of
// rows. With the count cut from 3 to 2, pixels with index 2 have no colour.
const std::vector<Broken> brokenFiles{
    {"empty", [] { return Bytes{}; }, "neither"},
    {"PNG file", [] { return Bytes{0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0, 0, 0}; }, "neither"},
    {"RLE8 bitmap", [] { return edit(bitmap8(false), [](Bytes& b) { put32(b, Info + 16, 1); }); },
     "compressed"},
    {"16-bit bitmap", [] { return edit(bitmap24(), [](Bytes& b) { put16(b, Info + 14, 16); }); },
     "bits per pixel"},
    {"zero width", [] { return edit(bitmap24(), [](Bytes& b) { put32(b, Info + 4, 0); }); }, "width"},
    {"negative width", [] { return edit(bitmap24(), [](Bytes& b) { put32(b, Info + 4, 0xFFFFFFFD); }); },
     "width"},
    {"huge width", [] { return edit(bitmap24(), [](Bytes& b) { put32(b, Info + 4, 1u << 30); }); },
     "out of range"},
    {"most negative height",
     [] { return edit(bitmap24(), [](Bytes& b) { put32(b, Info + 8, 0x80000000); }); }, "out of range"},
    {"large but allowed size", [] { return edit(bitmap24(), [](Bytes& b) { put32(b, Info + 4, 4096); }); },
     "beyond the end"},
    {"pixels past the end", [] { return edit(bitmap24(), [](Bytes& b) { put32(b, 10, 0xFFFFFFF0); }); },
     "beyond the end"},
    {"core header", [] { return edit(bitmap24(), [](Bytes& b) { put32(b, Info, 12); }); }, "header size"},
    {"header past the end", [] { return edit(bitmap24(), [](Bytes& b) { put32(b, Info, 0xFFFFFFFF); }); },
     "beyond the end"},
    {"two planes", [] { return edit(bitmap24(), [](Bytes& b) { put16(b, Info + 12, 2); }); }, "plane"},
    {"oversized palette", [] { return edit(bitmap8(false), [](Bytes& b) { put32(b, Info + 32, 300); }); },
     "palette"},
    {"index past the palette", [] { return edit(bitmap8(false), [](Bytes& b) { put32(b, Info + 32, 2); }); },
     "beyond the palette"},
    {"two icon images", [] { return edit(icon8(), [](Bytes& b) { put16(b, 4, 2); }); }, "2 images"},
    {"PNG in icon",
     [] {
         // The count of 8 copies the whole PNG signature over the start of the bitmap header and
         // leaves out the literal's terminating null.
         return edit(icon8(), [](Bytes& b) { std::copy_n("\x89PNG\r\n\x1a\n", 8, b.begin() + IconInfo); });
     },
     "PNG"},
    {"icon height not doubled", [] { return edit(icon8(), [](Bytes& b) { put32(b, IconInfo + 8, 2); }); },
     "twice"},
    {"top-down icon", [] { return edit(icon8(), [](Bytes& b) { put32(b, IconInfo + 8, 0xFFFFFFFC); }); },
     "bottom-up"},
    {"directory disagrees", [] { return edit(icon8(), [](Bytes& b) { b[6] = 3; }); }, "disagree"},
    {"24-bit icon", [] { return edit(icon8(), [](Bytes& b) { put16(b, IconInfo + 14, 24); }); },
     "bits per pixel"},
    {"icon image past the end", [] { return edit(icon8(), [](Bytes& b) { put32(b, 18, 0xFFFFFFFF); }); },
     "beyond the end"},
    {"icon image longer than file", [] { return edit(icon4(), [](Bytes& b) { put32(b, 14, 0x7FFFFFFF); }); },
     "beyond the end"},
};

TEST(PictureDecoder, MalformedFilesFailWithTheirReason) {
    for (const Broken& broken : brokenFiles) {
        SCOPED_TRACE(broken.what);
        // A file that decodes is reported and the loop goes on. An exception of another type is
        // not caught here and fails the test as a whole.
        try {
            decodePicture(broken.make());
            ADD_FAILURE() << "decoded";
        } catch (const PictureDecodeError& error) {
            EXPECT_NE(std::string(error.what()).find(broken.reason), std::string::npos) << error.what();
        }
    }
}

} // namespace
