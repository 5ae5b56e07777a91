#pragma once

#include <QPainter>

#include <cstdint>
#include <vector>

// What stands on the seabed strips, and where.
namespace art::seafloor {

enum class PlantKind {
    Weed,
    BranchCoral,
    FanCoral,
    TubeCoral,
    KnobCoral,
    BrainCoral,
    BoulderCoral,
    Anemone,
    Rock,
    Pebble,
    Shell,
    Starfish
};

struct Plant {
    PlantKind kind;
    int x;      // the column of its base
    int height; // how far it reaches above its base, in pixels
    QRgb colour;
    std::uint32_t seed; // varies its branches and leaves
};

// One strip: the figure's left column and top row, where the sand meets the bottom row, and what
// stands on it (far plants dimmed by the water, plants behind the sand's front edge, pebbles and
// shells lying on it).
struct Layout {
    int left;
    int top;
    int sandLeft;
    std::vector<Plant> farPlants;
    std::vector<Plant> plants;
    std::vector<Plant> pebbles;
};

Layout firstStrip();
Layout secondStrip();

// A repeatable value in [0, 1) for a pixel and a seed, the same on every run.
double unit(int x, int y, std::uint32_t seed);

// A repeatable value in [0, 1) for the n-th choice made for a plant.
double seeded(std::uint32_t seed, int n);

// The colour lit (light > 1) or shaded (light < 1).
QColor shaded(QRgb colour, double light);

// Draws a plant standing at its column with its base on the given row.
void drawPlant(QPainter& painter, const Plant& plant, int baseRow);

} // namespace art::seafloor
