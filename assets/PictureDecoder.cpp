/*
 * Turns the bytes of a BMP or a single-image ICO into a Picture of 32-bit colours, top row first.
 * decodePicture chooses the format from the leading bytes. Both paths then read the bitmap header,
 * the palette size, the palette and the pixels through the same helpers, and the icon path
 * finishes by applying its mask. The order matters: each step uses sizes that an earlier one has
 * checked, and the depth is checked before a pixel is sampled. Malformed input ends in fail, which
 * throws PictureDecodeError.
 */
#include "assets/PictureDecoder.h"

#include <string>
#include <vector>

namespace veloria {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t IconDirSize = 6;
constexpr std::size_t IconEntrySize = 16;
constexpr std::uint16_t BitmapMagic = 0x4D42; // "BM"
constexpr std::uint16_t IconType = 1;
constexpr std::uint32_t OpaqueAlpha = 0xFF000000u;
constexpr std::uint8_t PngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Being noreturn, this lets decodePicture end on a call to it without a return value.
[[noreturn]] void fail(const std::string& why) {
    throw PictureDecodeError("picture file: " + why);
}

// Bounds-checked little-endian reads over a byte range.
class Bytes {
public:
    explicit Bytes(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::size_t size() const { return m_bytes.size(); }
    void require(std::size_t offset, std::size_t count, const char* what) const {
        // Comparing against the remaining size avoids computing offset + count, which could wrap
        // for huge values. With 100 bytes, offset 98 and count 4, the test is 4 > 2 and the read
        // is refused.
        if (offset > m_bytes.size() || count > m_bytes.size() - offset)
            fail(std::string(what) + " lies beyond the end of the data");
    }
    std::uint8_t u8(std::size_t at) const {
        require(at, 1, "a field");
        return m_bytes[at];
    }
    std::uint16_t u16(std::size_t at) const {
        require(at, 2, "a field");
        return static_cast<std::uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8);
    }
    std::uint32_t u32(std::size_t at) const {
        require(at, 4, "a field");
        return static_cast<std::uint32_t>(m_bytes[at]) | static_cast<std::uint32_t>(m_bytes[at + 1]) << 8 |
               static_cast<std::uint32_t>(m_bytes[at + 2]) << 16 |
               static_cast<std::uint32_t>(m_bytes[at + 3]) << 24;
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    std::span<const std::uint8_t> span() const { return m_bytes; }
    Bytes sub(std::size_t offset, std::size_t count, const char* what) const {
        require(offset, count, what);
        return Bytes(m_bytes.subspan(offset, count));
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

struct DibHeader {
    int width = 0;
    int height = 0; // rows of the colour image, always positive
    bool topDown = false;
    int bitCount = 0;
    std::size_t headerSize = 0;
    std::size_t paletteCount = 0;

    // Rows are padded to a multiple of 4 bytes: 250 pixels of 8 bits are 2000 bits, (2000 + 31) /
    // 32 = 63 words, so 252 bytes.
    std::size_t stride() const { return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4; }
    std::size_t paletteBytes() const { return paletteCount * 4; }
};

void checkDimension(std::int64_t value, const char* what) {
    if (value <= 0 || value > MaxPictureDimension)
        fail(std::string(what) + " " + std::to_string(value) + " is out of range");
}

DibHeader readDibHeader(const Bytes& bytes, std::size_t at) {
    DibHeader dib;
    dib.headerSize = bytes.u32(at);
    // Longer headers are accepted because the fields read here sit in the first 40 bytes;
    // headerSize is kept so that the palette is looked for after the whole header.
    if (dib.headerSize < InfoHeaderSize)
        fail("unsupported bitmap header size " + std::to_string(dib.headerSize));
    bytes.require(at, dib.headerSize, "the bitmap header");
    // Held in 64 bits so that negating the lowest 32-bit value cannot overflow. A negative height
    // marks rows stored top-down.
    const std::int64_t height = bytes.i32(at + 8);
    checkDimension(bytes.i32(at + 4), "width");
    checkDimension(height < 0 ? -height : height, "height");
    if (bytes.u16(at + 12) != 1)
        fail("a bitmap must have one plane");
    if (bytes.u32(at + 16) != 0)
        fail("compressed bitmaps are not supported");
    dib.width = bytes.i32(at + 4);
    dib.topDown = height < 0;
    dib.height = static_cast<int>(height < 0 ? -height : height);
    dib.bitCount = bytes.u16(at + 14);
    return dib;
}

// Sets paletteCount from the header's colours-used field, where 0 means the full palette: 256
// entries at 8 bits, 16 at 4 bits. Call it after readDibHeader, which has checked that the header
// is present. Depths above 8 keep a count of 0, as their pixels hold colours directly.
void readPaletteCount(const Bytes& bytes, std::size_t at, DibHeader& dib) {
    if (dib.bitCount > 8)
        return;
    const std::size_t maxColours = std::size_t{1} << dib.bitCount;
    const std::size_t used = bytes.u32(at + 32);
    if (used > maxColours)
        fail("palette of " + std::to_string(used) + " colours is too large for the depth");
    dib.paletteCount = used == 0 ? maxColours : used;
}

std::vector<std::uint32_t> readPalette(const Bytes& bytes, std::size_t at, std::size_t count) {
    std::vector<std::uint32_t> palette(count);
    // Entries are stored blue, green, red, spare, so a little-endian read already gives 0xRRGGBB;
    // the spare byte is replaced by full alpha.
    for (std::size_t i = 0; i < count; ++i)
        palette[i] = OpaqueAlpha | (bytes.u32(at + i * 4) & 0x00FFFFFFu);
    return palette;
}

// A palette may hold fewer colours than the depth can index, so each index is checked here.
std::uint32_t paletteColour(const std::vector<std::uint32_t>& palette, std::size_t index) {
    if (index >= palette.size())
        fail("a pixel refers to colour " + std::to_string(index) + " beyond the palette");
    return palette[index];
}

// One pixel of a row of 4, 8 or 24 bits per pixel, as an opaque colour. The row holds a whole
// stride, so every column of the picture lies within it.
std::uint32_t samplePixel(std::span<const std::uint8_t> row, const DibHeader& dib,
                          const std::vector<std::uint32_t>& palette, int x) {
    const auto column = static_cast<std::size_t>(x);
    // Blue comes first in the file: bytes 10 20 30 (hex) become 0xFF302010.
    if (dib.bitCount == 24)
        return OpaqueAlpha | row[column * 3] | row[column * 3 + 1] << 8 | row[column * 3 + 2] << 16;
    if (dib.bitCount == 8)
        return paletteColour(palette, row[column]);
    // Two pixels share a byte, the left one in the high half: 0x3A gives index 3 for an even
    // column and 10 for the odd one after it. Any depth other than 24 or 8 ends up here, so
    // callers must have ruled the others out.
    const std::uint8_t pair = row[column / 2];
    return paletteColour(palette, column % 2 == 0 ? pair >> 4 : pair & 0x0F);
}

std::vector<std::uint32_t> readPixels(const Bytes& bytes, std::size_t at, const DibHeader& dib,
                                      const std::vector<std::uint32_t>& palette) {
    const std::size_t stride = dib.stride();
    // Checks the whole block of rows before memory for the pixels is allocated.
    const Bytes image = bytes.sub(at, stride * static_cast<std::size_t>(dib.height), "the pixel data");
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(dib.width) *
                                      static_cast<std::size_t>(dib.height));
    for (int y = 0; y < dib.height; ++y) {
        // Output rows run from the top, so a bottom-up picture 150 rows high takes its row 0 from
        // stored row 149.
        const int stored = dib.topDown ? y : dib.height - 1 - y;
        const auto row = image.sub(static_cast<std::size_t>(stored) * stride, stride, "a pixel row").span();
        for (int x = 0; x < dib.width; ++x)
            pixels[static_cast<std::size_t>(y * dib.width + x)] = samplePixel(row, dib, palette, x);
    }
    return pixels;
}

PicturePtr decodeBitmap(const Bytes& bytes) {
    // The file header says where the pixels start, which may leave a gap after the palette; the
    // palette itself is read straight after the bitmap header.
    const std::size_t pixelOffset = bytes.u32(10);
    DibHeader dib = readDibHeader(bytes, FileHeaderSize);
    if (dib.bitCount != 24 && dib.bitCount != 8)
        fail("bitmaps of " + std::to_string(dib.bitCount) + " bits per pixel are not supported");
    readPaletteCount(bytes, FileHeaderSize, dib);
    const auto palette = readPalette(bytes, FileHeaderSize + dib.headerSize, dib.paletteCount);
    auto pixels = readPixels(bytes, pixelOffset, dib, palette);
    return Picture::make(PictureKind::Bitmap, dib.width, dib.height, dib.bitCount, std::move(pixels));
}

// Clears every pixel whose AND-mask bit is set; the mask rows are 1 bit per pixel, bottom-up.
void applyMask(const Bytes& image, std::size_t at, const DibHeader& dib, std::vector<std::uint32_t>& pixels) {
    // Mask rows are padded to 4 bytes as well, but at one bit per pixel: 48 pixels take 8 bytes,
    // not 6.
    const std::size_t stride = (static_cast<std::size_t>(dib.width) + 31) / 32 * 4;
    const Bytes mask = image.sub(at, stride * static_cast<std::size_t>(dib.height), "the icon mask");
    for (int y = 0; y < dib.height; ++y) {
        const auto rowStart = static_cast<std::size_t>(dib.height - 1 - y) * stride;
        for (int x = 0; x < dib.width; ++x) {
            const std::uint8_t bits = mask.u8(rowStart + static_cast<std::size_t>(x) / 8);
            // The leftmost pixel is the highest bit of its byte: x = 10 looks at byte 1, shifted
            // right by 5.
            if ((bits >> (7 - x % 8)) & 1)
                pixels[static_cast<std::size_t>(y * dib.width + x)] = 0;
        }
    }
}

Bytes iconImage(const Bytes& bytes) {
    if (bytes.u16(4) != 1)
        fail("icon files with " + std::to_string(bytes.u16(4)) + " images are not supported");
    const std::size_t entry = IconDirSize;
    bytes.require(entry, IconEntrySize, "the icon directory");
    // The directory entry holds the image's size at +8 and its offset at +12. Later offsets count
    // from the start of this slice, and reads past its end fail even if the file goes on.
    const Bytes image = bytes.sub(bytes.u32(entry + 12), bytes.u32(entry + 8), "the icon image");
    // The PNG signature starts 89 50 4E 47, which reads as 0x474E5089 in little-endian order.
    if (image.size() >= sizeof PngSignature && image.u32(0) == 0x474E5089u)
        fail("PNG-compressed icon images are not supported");
    return image;
}

PicturePtr decodeIcon(const Bytes& bytes) {
    const Bytes image = iconImage(bytes);
    DibHeader dib = readDibHeader(image, 0);
    if (dib.topDown)
        fail("an icon's bitmap must be stored bottom-up");
    // The directory stores each dimension in one byte, where 0 stands for 256.
    const int entryWidth = bytes.u8(IconDirSize) == 0 ? 256 : bytes.u8(IconDirSize);
    const int entryHeight = bytes.u8(IconDirSize + 1) == 0 ? 256 : bytes.u8(IconDirSize + 1);
    // The bitmap holds the colour rows and then the mask rows.
    if (dib.height != 2 * entryHeight)
        fail("an icon's bitmap height must be twice its image height");
    // From here on the height covers the colour rows alone, so readPixels stops before the mask
    // and the offset below lands on it.
    dib.height = entryHeight;
    if (dib.width != entryWidth)
        fail("the icon's directory and bitmap disagree on its width");
    if (dib.bitCount != 4 && dib.bitCount != 8)
        fail("icons of " + std::to_string(dib.bitCount) + " bits per pixel are not supported");
    readPaletteCount(image, 0, dib);
    const auto palette = readPalette(image, dib.headerSize, dib.paletteCount);
    const std::size_t colourAt = dib.headerSize + dib.paletteBytes();
    auto pixels = readPixels(image, colourAt, dib, palette);
    // For a 32x32 icon of 4 bits with a 40-byte header and 16 colours, the colour rows start at 40
    // + 64 = 104, take 16 * 32 = 512 bytes, and the mask starts at 616.
    applyMask(image, colourAt + dib.stride() * static_cast<std::size_t>(dib.height), dib, pixels);
    return Picture::make(PictureKind::Icon, dib.width, dib.height, dib.bitCount, std::move(pixels));
}

} // namespace

PicturePtr decodePicture(std::span<const std::uint8_t> bytes) {
    const Bytes data(bytes);
    // The size tests come first so that input too short for either header gets the general message
    // below, not a bounds error.
    if (data.size() >= FileHeaderSize && data.u16(0) == BitmapMagic)
        return decodeBitmap(data);
    if (data.size() >= IconDirSize && data.u16(0) == 0 && data.u16(2) == IconType)
        return decodeIcon(data);
    fail("neither a BMP nor an ICO file");
}

} // namespace veloria
