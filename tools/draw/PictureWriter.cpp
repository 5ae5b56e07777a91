/*
 * Builds BMP and ICO files in memory. The encoders work out sizes and offsets first, because the
 * headers that hold them come before the data, then append headers, palette and rows to a ByteSink
 * and hand out its bytes. Pictures arrive top row first but are stored bottom row first, so the
 * row loops count y downwards. The two encoders for indexed pictures throw std::invalid_argument
 * on input that does not fit.
 */
#include "tools/draw/PictureWriter.h"

#include <stdexcept>

namespace veloria::draw {

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
// The 6-byte icon header and one 16-byte directory entry; with a single image this is also the
// offset at which the image starts.
constexpr std::uint32_t IconHeaderSize = 6 + 16;
constexpr std::int32_t PixelsPerMetre = 2835; // 72 dpi

// Writes the low byte first whatever the byte order of the host: u16(0x4D42) gives 0x42 and 0x4D,
// the letters BM.
class ByteSink {
public:
    void u8(std::uint32_t value) { m_bytes.push_back(static_cast<std::uint8_t>(value & 0xFF)); }
    void u16(std::uint32_t value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    // Counts from the start of the row, not of the file: 24-bit pixels begin at byte 54, which is
    // itself no multiple of 4.
    void padTo4(std::size_t rowStart) {
        while ((m_bytes.size() - rowStart) % 4 != 0)
            u8(0);
    }
    std::size_t size() const { return m_bytes.size(); }
    // Moves the bytes out and leaves the sink empty, so it has to be the last call.
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Bytes per row, rounded up to whole 32-bit words; it must agree with what padTo4() produces. Five
// pixels of 24 bits: (120 + 31) / 32 * 4 = 16, which is 15 bytes of colour and one of padding.
std::uint32_t stride(int width, int bitCount) {
    return (static_cast<std::uint32_t>(width * bitCount) + 31) / 32 * 4;
}

void infoHeader(ByteSink& out, int width, int height, int bitCount, std::uint32_t imageBytes,
                std::uint32_t colours) {
    out.u32(InfoHeaderSize);
    out.i32(width);
    // A positive height tells readers that the rows run from the bottom up.
    out.i32(height);
    out.u16(1);
    out.u16(static_cast<std::uint32_t>(bitCount));
    out.u32(0); // BI_RGB
    out.u32(imageBytes);
    out.i32(PixelsPerMetre);
    out.i32(PixelsPerMetre);
    out.u32(colours);
    out.u32(0);
}

void palette(ByteSink& out, const std::vector<std::uint32_t>& colours, std::uint32_t entries) {
    if (colours.size() > entries)
        throw std::invalid_argument("palette larger than the depth allows");
    // Missing entries are filled with black, since the offsets in the headers count on the full
    // number of entries.
    for (std::uint32_t i = 0; i < entries; ++i)
        out.u32(i < colours.size() ? colours[i] & 0xFFFFFF : 0); // BGR0 in memory: blue first
}

// Colour rows bottom-up, 4 or 8 bits per pixel.
void indexRows(ByteSink& out, const IndexedImage& image, int bitCount) {
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        const auto* row = &image.indices[static_cast<std::size_t>(y * image.width)];
        // Steps one pixel at 8 bits and two at 4 bits, where the left pixel takes the high half of
        // the byte. A 4-bit row of 1, 2, 3 becomes 0x12 0x30.
        for (int x = 0; x < image.width; x += 8 / bitCount) {
            if (bitCount == 8)
                out.u8(row[x]);
            else
                out.u8(
                    static_cast<std::uint32_t>(row[x] << 4 | (x + 1 < image.width ? row[x + 1] & 0x0F : 0)));
        }
        out.padTo4(rowStart);
    }
}

void maskRows(ByteSink& out, const IndexedImage& image) {
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x0 = 0; x0 < image.width; x0 += 8) {
            std::uint32_t bits = 0;
            // The leftmost pixel lands in the highest bit, and places beyond the width become 0.
            // In a row 10 wide with pixels 0 and 9 transparent, the bytes are 0x80 and 0x40.
            for (int x = x0; x < x0 + 8; ++x)
                bits = bits << 1 |
                       (x < image.width && image.transparent[static_cast<std::size_t>(y * image.width + x)]);
            out.u8(bits);
        }
        out.padTo4(rowStart);
    }
}

// The row loops index without checks and depend on this. Width and height are tested by themselves
// because two negative values would multiply to a plausible count.
void checkIndexed(const IndexedImage& image, bool isIcon) {
    const auto count = static_cast<std::size_t>(image.width * image.height);
    if (image.width <= 0 || image.height <= 0 || image.indices.size() != count)
        throw std::invalid_argument("indexed image size does not match its pixels");
    if (isIcon && image.transparent.size() != count)
        throw std::invalid_argument("icon mask size does not match its pixels");
}

} // namespace

// The caller must pass width times height pixels.
std::vector<std::uint8_t> encodeBmp24(int width, int height, const std::vector<std::uint32_t>& pixels) {
    const std::uint32_t imageBytes = stride(width, 24) * static_cast<std::uint32_t>(height);
    ByteSink out;
    out.u16(0x4D42);
    out.u32(FileHeaderSize + InfoHeaderSize + imageBytes);
    out.u32(0);
    out.u32(FileHeaderSize + InfoHeaderSize);
    infoHeader(out, width, height, 24, imageBytes, 0);
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = pixels[static_cast<std::size_t>(y * width + x)];
            out.u8(argb);
            out.u8(argb >> 8);
            out.u8(argb >> 16);
        }
        out.padTo4(rowStart);
    }
    return out.take();
}

std::vector<std::uint8_t> encodeBmp8(const IndexedImage& image) {
    checkIndexed(image, false);
    constexpr std::uint32_t Entries = 256;
    const std::uint32_t imageBytes = stride(image.width, 8) * static_cast<std::uint32_t>(image.height);
    // 14 + 40 + 1024 = 1078, the same for each 8-bit bitmap.
    const std::uint32_t pixelOffset = FileHeaderSize + InfoHeaderSize + Entries * 4;
    ByteSink out;
    out.u16(0x4D42);
    out.u32(pixelOffset + imageBytes);
    out.u32(0);
    out.u32(pixelOffset);
    infoHeader(out, image.width, image.height, 8, imageBytes, Entries);
    palette(out, image.palette, Entries);
    indexRows(out, image, 8);
    return out.take();
}

std::vector<std::uint8_t> encodeIco(const IndexedImage& image, int depth) {
    checkIndexed(image, true);
    if ((depth != 4 && depth != 8) || image.width > 256 || image.height > 256)
        throw std::invalid_argument("icons are written 4 or 8 bits deep, at most 256 pixels square");
    const std::uint32_t entries = 1u << depth;
    const std::uint32_t rows = static_cast<std::uint32_t>(image.height);
    // Colour rows and mask rows are padded separately. A 32 by 32 icon of depth 4 takes 16 * 32 +
    // 4 * 32 = 640 bytes.
    const std::uint32_t pixelBytes = stride(image.width, depth) * rows + stride(image.width, 1) * rows;
    const std::uint32_t imageSize = InfoHeaderSize + entries * 4 + pixelBytes;
    ByteSink out;
    out.u16(0);
    out.u16(1); // icon
    out.u16(1); // one image
    // A side of 256 does not fit in a byte and is stored as 0, which the format reads as 256.
    out.u8(static_cast<std::uint32_t>(image.width) & 0xFF);
    out.u8(rows & 0xFF);
    out.u8(entries == 256 ? 0 : entries);
    out.u8(0);
    out.u16(1);
    out.u16(static_cast<std::uint32_t>(depth));
    out.u32(imageSize);
    out.u32(IconHeaderSize);
    // The height is doubled because the format counts the colour rows and the mask rows together.
    infoHeader(out, image.width, image.height * 2, depth, pixelBytes, 0);
    palette(out, image.palette, entries);
    indexRows(out, image, depth);
    maskRows(out, image);
    return out.take();
}

} // namespace veloria::draw
