#include "tools/draw/Artwork.h"

#include "tools/draw/SeabedPlants.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// The seabed strips: a sprayed dark blue band of deep water, weeds and corals standing in it, and
// speckled sand in front. Both strips share the band and the sand, so they read as one seabed as
// they scroll past each other; only the plants differ.
namespace art {

namespace {

using seafloor::Layout;
using seafloor::Plant;
using seafloor::PlantKind;

constexpr int Width = 1024;
constexpr int Height = 150;
constexpr int RightEdge = 1007; // the last column of the figure; the 16 beyond stay black
constexpr int BandTop = 55;     // the blue band's upper edge, before its waves
constexpr int SandLevel = 120;  // the sand surface's mean row
constexpr int SlopeStart = 955; // from here the sand falls away to the bottom row at RightEdge
constexpr std::uint32_t SandSeed = 7;
constexpr QRgb DeepWater = qRgb(4, 26, 84); // what far plants fade towards
constexpr double FarHaze = 0.75;            // how much of a far plant's colour the water takes
constexpr int FarRise = 4;                  // far plants stand this far up the band, behind the near ones

int sandTop(int x, const Layout& layout) {
    const double wave = 4.0 * std::sin(x / 53.0) + 2.5 * std::sin(x / 17.0 + 1.0) + 1.5 * std::sin(x / 7.0);
    double top = SandLevel + wave;
    if (x < layout.sandLeft + 24) // the left end rises out of the bottom row
        top += (layout.sandLeft + 24 - x) * (Height - 1 - top) / 24.0;
    if (x > SlopeStart)
        top += (x - SlopeStart) * (Height - 1 - top) / (RightEdge - SlopeStart);
    return static_cast<int>(std::lround(top));
}

// Deep water: dark blue, lighter towards the sand, its upper edge sprayed thin into the black.
void drawBand(QImage& image, const Layout& layout) {
    for (int x = layout.left; x <= RightEdge; ++x) {
        const int edge =
            BandTop + static_cast<int>(std::lround(3.0 * std::sin(x / 41.0) + 2.0 * std::sin(x / 13.0)));
        const double endFade = std::min(1.0, std::min(x - layout.left + 1, RightEdge - x + 1) / 8.0);
        for (int y = edge - 8; y < Height; ++y) {
            const double density = std::clamp((y - edge + 8) / 12.0, 0.0, 1.0) * endFade;
            if (seafloor::unit(x, y, SandSeed + 1) >= density && x != layout.left)
                continue;
            const double depth = std::clamp((y - edge) / 70.0, 0.0, 1.0);
            const int jitter = static_cast<int>(seafloor::unit(x, y, SandSeed + 2) * 14.0);
            image.setPixel(
                x, y, qRgb(0, 8 + static_cast<int>(depth * 30), 60 + static_cast<int>(depth * 60) + jitter));
        }
    }
}

// Far-off reefs: low dark humps inside the band, so the deep water has a distance.
void drawDistantReefs(QImage& image, const Layout& layout) {
    for (int x = layout.left + 4; x <= RightEdge - 4; ++x) {
        const double hump =
            14.0 * std::max(0.0, std::sin(x / 37.0 + 0.6)) + 8.0 * std::max(0.0, std::sin(x / 23.0 + 2.0));
        const int top = SandLevel - 6 - static_cast<int>(hump);
        for (int y = top; y < Height; ++y) {
            const double density = std::clamp((y - top + 1) / 4.0, 0.0, 1.0);
            if (seafloor::unit(x, y, SandSeed + 5) < density * 0.85)
                image.setPixel(x, y, qRgb(2, 14 + (y - top) / 4, 58 + (y - top) / 2));
        }
    }
}

// Broad, soft patches of warmer and greyer sand, the same in both strips.
double sandPatch(int x, int y) {
    return 0.5 * std::sin(x / 47.0 + 0.8 * std::sin(y / 11.0)) + 0.35 * std::sin(x / 19.0 + y / 7.0 + 2.0) +
           0.15 * std::sin(x / 113.0);
}

QRgb sandColour(int x, int y, int depth) {
    const double shade = std::clamp(depth / 26.0, 0.0, 1.0);
    const double speck = seafloor::unit(x, y, SandSeed);
    const double patch = sandPatch(x, y) * 9.0;
    const double crest = depth <= 1 ? 14.0 : depth <= 3 ? 6.0 : 0.0; // the lit top of the sand
    int r = static_cast<int>(216 - 70 * shade + patch + crest),
        g = static_cast<int>(186 - 76 * shade + crest),
        b = static_cast<int>(132 - 66 * shade - patch * 0.6 + crest * 0.7);
    if (speck < 0.08) { // brown grains
        r -= 60, g -= 50, b -= 35;
    } else if (speck < 0.1) { // grey grit
        r -= 45, g -= 30, b -= 5;
    } else if (speck > 0.95) { // pale grains and shell grit
        r = std::min(255, r + 35), g = std::min(255, g + 35), b = std::min(255, b + 40);
    }
    const int jitter = static_cast<int>(seafloor::unit(x, y, SandSeed + 3) * 16.0) - 8;
    return qRgb(std::clamp(r + jitter, 0, 255), std::clamp(g + jitter, 0, 255),
                std::clamp(b + jitter / 2, 0, 255));
}

// Sand in front of everything, its surface sprayed over the two rows above it.
void drawSand(QImage& image, const Layout& layout) {
    for (int x = layout.sandLeft; x <= RightEdge; ++x) {
        const int top = sandTop(x, layout);
        for (int y = std::max(0, top - 2); y < Height; ++y) {
            const int depth = y - top;
            if (depth < 1 && seafloor::unit(x, y, SandSeed + 4) > 0.35 + 0.3 * (depth + 2))
                continue;
            image.setPixel(x, y, sandColour(x, y, depth));
        }
    }
}

// Outside the figure's box everything is black; the sand's two bottom corners are kept.
void clampToFrame(QImage& image, const Layout& layout) {
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (x < layout.left || x > RightEdge || y < layout.top)
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    for (int x = 0; x < layout.sandLeft; ++x)
        image.setPixel(x, Height - 1, qRgb(0, 0, 0));
    image.setPixel(layout.sandLeft, Height - 1, sandColour(layout.sandLeft, Height - 1, 30));
    image.setPixel(RightEdge, Height - 1, sandColour(RightEdge, Height - 1, 30));
}

int topmostRow(const Plant& plant, int baseRow) {
    QImage scratch(Width, Height, QImage::Format_ARGB32);
    scratch.fill(qRgb(0, 0, 0));
    {
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing);
        seafloor::drawPlant(painter, plant, baseRow);
    }
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if ((scratch.pixel(x, y) & 0xFFFFFF) != 0)
                return y;
        }
    }
    return Height;
}

// The tallest plant is grown or shrunk until its highest tip just touches the strip's top row, so it
// is not cut flat there.
Layout fitTallest(Layout layout) {
    constexpr int MostGrowth = 80;
    const auto tallest = std::max_element(layout.plants.begin(), layout.plants.end(),
                                          [](const Plant& a, const Plant& b) { return a.height < b.height; });
    const int baseRow = sandTop(tallest->x, layout) + 5;
    for (int grown = 0; grown < MostGrowth && topmostRow(*tallest, baseRow) > layout.top; ++grown)
        ++tallest->height;
    while (tallest->height > 1 && topmostRow(*tallest, baseRow) < layout.top)
        --tallest->height;
    return layout;
}

// A far plant takes on the colour of the water between it and the eye.
Plant hazed(Plant plant) {
    const QColor c(plant.colour), water(DeepWater);
    const auto blend = [](int near, int far) {
        return static_cast<int>(std::lround(near * (1.0 - FarHaze) + far * FarHaze));
    };
    plant.colour =
        qRgb(blend(c.red(), water.red()), blend(c.green(), water.green()), blend(c.blue(), water.blue()));
    return plant;
}

// Far plants stand on the far reef, their feet in its haze.
void drawFarPlants(QImage& image, const Layout& layout) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Plant& plant : layout.farPlants)
        seafloor::drawPlant(painter, hazed(plant), sandTop(plant.x, layout) - FarRise);
}

void drawPlants(QImage& image, const Layout& layout) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Plant& plant : layout.plants)
        seafloor::drawPlant(painter, plant, sandTop(plant.x, layout) + 5);
}

QImage drawStrip(const Layout& unfitted) {
    const Layout layout = fitTallest(unfitted);
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 0));
    drawBand(image, layout);
    drawFarPlants(image, layout);
    drawDistantReefs(image, layout);
    drawPlants(image, layout);
    drawSand(image, layout);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Plant& plant : layout.pebbles)
            seafloor::drawPlant(painter, plant, sandTop(plant.x, layout) + 3);
    }
    clampToFrame(image, layout);
    return image;
}

} // namespace

QImage seabed(int strip) {
    if (strip != 1 && strip != 2)
        return {};
    return drawStrip(strip == 1 ? seafloor::firstStrip() : seafloor::secondStrip());
}

} // namespace art
