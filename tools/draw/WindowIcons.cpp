#include "tools/draw/Artwork.h"

#include <array>

// The two window icons: a head and neck seen from the side, facing right, drawn pixel by pixel as
// icons of this size must be. Form1's is shaded along the back; the settings dialog's is the same
// outline in flat blue with its eye and mouth drawn in.
namespace art {

namespace {

constexpr int Size = 32;
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb ShadeBlue = qRgb(0, 0, 176); // along the back of the head and neck
constexpr QRgb DeepBlue = qRgb(0, 0, 112);  // the nape, where the head turns into the neck
constexpr QRgb DarkGrey = qRgb(34, 34, 34);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr int FirstRow = 5;
constexpr int EyeRow = 11;
constexpr int MouthRow = 15;

struct Span {
    int first;
    int last;
};

// The outline, one or two runs per row from the crest's tip down; the second run of a row is the
// beak's downward hook.
constexpr std::array<std::array<Span, 2>, 27> outline{{
    {{{17, 17}, {0, -1}}},  {{{16, 17}, {0, -1}}}, {{{15, 18}, {0, -1}}}, {{{14, 20}, {0, -1}}},
    {{{13, 22}, {0, -1}}},  {{{12, 24}, {0, -1}}}, {{{12, 26}, {0, -1}}}, {{{11, 28}, {0, -1}}},
    {{{11, 30}, {0, -1}}},  {{{11, 30}, {0, -1}}}, {{{10, 30}, {0, -1}}}, {{{11, 20}, {29, 30}}},
    {{{11, 18}, {29, 29}}}, {{{11, 17}, {0, -1}}}, {{{10, 16}, {0, -1}}}, {{{10, 16}, {0, -1}}},
    {{{10, 15}, {0, -1}}},  {{{9, 15}, {0, -1}}},  {{{9, 15}, {0, -1}}},  {{{8, 15}, {0, -1}}},
    {{{7, 15}, {0, -1}}},   {{{6, 15}, {0, -1}}},  {{{4, 15}, {0, -1}}},  {{{3, 15}, {0, -1}}},
    {{{2, 15}, {0, -1}}},   {{{1, 16}, {0, -1}}},  {{{1, 16}, {0, -1}}},
}};

QImage silhouette() {
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (std::size_t row = 0; row < outline.size(); ++row) {
        for (const Span& span : outline[row]) {
            for (int x = span.first; x <= span.last; ++x)
                image.setPixel(x, FirstRow + static_cast<int>(row), Blue);
        }
    }
    return image;
}

int backColumn(const QImage& image, int y) {
    int x = 0;
    while (x < Size && qAlpha(image.pixel(x, y)) == 0)
        ++x;
    return x;
}

} // namespace

QImage form1Icon() {
    QImage image = silhouette();
    // Light from the front: the back edge darkens, most deeply at the nape.
    for (int y = FirstRow + 3; y < Size; ++y)
        image.setPixel(backColumn(image, y), y, ShadeBlue);
    for (int y = 18; y <= 22; ++y)
        image.setPixel(backColumn(image, y) + 1, y, DeepBlue);
    image.setPixel(22, EyeRow, Black);
    image.setPixel(21, MouthRow, DarkGrey);
    image.setPixel(22, MouthRow, DarkGrey);
    return image;
}

QImage form2Icon() {
    QImage image = silhouette();
    // The front of the neck is a pixel slimmer at the bottom, so the two icons are told apart.
    for (int y = Size - 3; y < Size; ++y) {
        int front = Size - 1;
        while (qAlpha(image.pixel(front, y)) == 0)
            --front;
        image.setPixel(front, y, qRgba(0, 0, 0, 0));
    }
    for (int x = 21; x <= 23; ++x)
        image.setPixel(x, EyeRow, Black);
    for (int x = 21; x <= 27; ++x)
        image.setPixel(x, MouthRow, DarkGrey);
    return image;
}

} // namespace art
