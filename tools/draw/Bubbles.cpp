#include "tools/draw/Artwork.h"

#include <initializer_list>

// The bubbles are a handful of white dots placed by hand: single pixels, two-pixel pairs (mostly
// diagonal, as a small bubble catches the light on two edges) and rings of four pixels whose centre
// stays transparent, so the water shows through a bigger bubble.
namespace art {

namespace {

constexpr QRgb White = 0xFFFFFFFF;

enum class Shape { Dot, Pair, Ring };

struct Mark {
    Shape shape;
    int x;
    int y;
    int dx = 1; // a pair's second pixel lies at (x + dx, y + dy)
    int dy = 1;
};

QImage draw(int size, std::initializer_list<Mark> marks) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const Mark& mark : marks) {
        switch (mark.shape) {
        case Shape::Dot:
            image.setPixel(mark.x, mark.y, White);
            break;
        case Shape::Pair:
            image.setPixel(mark.x, mark.y, White);
            image.setPixel(mark.x + mark.dx, mark.y + mark.dy, White);
            break;
        case Shape::Ring: // (x, y) is the transparent centre
            for (auto [dx, dy] : {std::pair{0, -1}, {-1, 0}, {1, 0}, {0, 1}})
                image.setPixel(mark.x + dx, mark.y + dy, White);
            break;
        }
    }
    return image;
}

constexpr int SmallIcon = 32;
constexpr int LargeIcon = 48;

} // namespace

QImage fishBubble(int n) {
    using enum Shape;
    switch (n) {
    case 1: // scattered over the middle
        return draw(SmallIcon, {{Dot, 12, 4},
                                {Pair, 18, 7},
                                {Dot, 9, 10},
                                {Pair, 22, 12},
                                {Pair, 6, 17},
                                {Dot, 19, 19},
                                {Pair, 11, 22},
                                {Dot, 25, 24},
                                {Pair, 16, 27}});
    case 2: // a narrow upright column
        return draw(LargeIcon, {{Pair, 22, 6},
                                {Dot, 27, 10},
                                {Pair, 19, 12},
                                {Dot, 25, 16},
                                {Pair, 28, 19},
                                {Dot, 21, 22},
                                {Pair, 16, 25},
                                {Dot, 24, 28},
                                {Pair, 29, 30},
                                {Pair, 25, 35},
                                {Dot, 18, 39},
                                {Pair, 22, 42}});
    case 3: // ten pairs over the whole frame
        return draw(LargeIcon, {{Pair, 1, 1},
                                {Pair, 30, 3},
                                {Pair, 14, 9},
                                {Pair, 37, 14},
                                {Pair, 6, 18},
                                {Pair, 24, 22},
                                {Pair, 33, 29, 0, 1},
                                {Pair, 10, 33},
                                {Pair, 20, 39},
                                {Pair, 29, 46}});
    default:
        return {};
    }
}

QImage chainBubble(int n) {
    using enum Shape;
    switch (n) {
    case 7:
        return draw(
            SmallIcon,
            {{Ring, 18, 3}, {Ring, 14, 12}, {Pair, 21, 8}, {Pair, 11, 18}, {Dot, 24, 21}, {Dot, 17, 27}});
    case 8:
        return draw(SmallIcon, {{Ring, 20, 3},
                                {Ring, 12, 14},
                                {Pair, 23, 9},
                                {Pair, 8, 20},
                                {Dot, 16, 8},
                                {Dot, 19, 24},
                                {Dot, 13, 28}});
    case 9:
        return draw(SmallIcon, {{Ring, 15, 3},
                                {Ring, 21, 11},
                                {Ring, 10, 19},
                                {Pair, 16, 24},
                                {Dot, 12, 8},
                                {Dot, 18, 16},
                                {Dot, 14, 30}});
    case 10: // the chain's first bubble: a small cluster in the upper right
        return draw(SmallIcon,
                    {{Ring, 23, 12}, {Pair, 17, 16}, {Pair, 28, 15}, {Dot, 21, 20}, {Dot, 26, 18}});
    default:
        return {};
    }
}

} // namespace art
