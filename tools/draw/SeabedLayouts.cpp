#include "tools/draw/SeabedPlants.h"

// Where the weeds and corals stand. The first strip keeps them in two groups near its ends with
// bare sand between; the second has them along its whole length and lets its corals reach higher.
namespace art::seafloor {

namespace {

constexpr QRgb WeedGreen = qRgb(40, 150, 60);
constexpr QRgb DarkWeed = qRgb(24, 105, 48);
constexpr QRgb PaleWeed = qRgb(110, 185, 70);
constexpr QRgb WhiteCoral = qRgb(238, 236, 226);
constexpr QRgb RedCoral = qRgb(214, 44, 40);
constexpr QRgb CyanCoral = qRgb(40, 205, 215);
constexpr QRgb MagentaCoral = qRgb(205, 50, 175);
constexpr QRgb Stone = qRgb(128, 118, 104);
constexpr QRgb OrangeStar = qRgb(235, 120, 40);

using K = PlantKind;

} // namespace

Layout firstStrip() {
    return {17,
            22,
            19,
            {
                {K::Weed, 66, 70, WeedGreen, 1},
                {K::Weed, 82, 52, DarkWeed, 2},
                {K::BranchCoral, 114, 120, WhiteCoral, 3},
                {K::FanCoral, 170, 62, RedCoral, 4},
                {K::Weed, 205, 80, PaleWeed, 5},
                {K::TubeCoral, 236, 26, CyanCoral, 6},
                {K::KnobCoral, 268, 44, MagentaCoral, 7},
                {K::Weed, 296, 62, WeedGreen, 8},
                {K::Weed, 316, 40, DarkWeed, 9},
                {K::Weed, 774, 50, PaleWeed, 10},
                {K::TubeCoral, 796, 24, CyanCoral, 11},
                {K::BranchCoral, 826, 76, WhiteCoral, 12},
                {K::Weed, 852, 72, WeedGreen, 13},
                {K::FanCoral, 888, 56, RedCoral, 14},
                {K::KnobCoral, 920, 40, MagentaCoral, 15},
                {K::Weed, 942, 66, DarkWeed, 16},
                {K::Weed, 958, 36, PaleWeed, 17},
            },
            {
                {K::Pebble, 140, 4, Stone, 20},
                {K::Pebble, 430, 5, Stone, 21},
                {K::Pebble, 446, 3, Stone, 22},
                {K::Starfish, 560, 6, OrangeStar, 23},
                {K::Pebble, 690, 4, Stone, 24},
                {K::Pebble, 870, 3, Stone, 25},
            }};
}

Layout secondStrip() {
    return {4,
            7,
            6,
            {
                {K::Weed, 22, 64, WeedGreen, 31},          {K::BranchCoral, 50, 140, WhiteCoral, 32},
                {K::FanCoral, 92, 66, RedCoral, 33},       {K::Weed, 128, 84, DarkWeed, 34},
                {K::TubeCoral, 162, 30, CyanCoral, 35},    {K::KnobCoral, 198, 48, MagentaCoral, 36},
                {K::Weed, 236, 70, PaleWeed, 37},          {K::BranchCoral, 282, 88, WhiteCoral, 38},
                {K::FanCoral, 330, 72, RedCoral, 39},      {K::Weed, 370, 60, WeedGreen, 40},
                {K::TubeCoral, 408, 28, CyanCoral, 41},    {K::KnobCoral, 448, 52, MagentaCoral, 42},
                {K::Weed, 492, 88, DarkWeed, 43},          {K::BranchCoral, 540, 94, WhiteCoral, 44},
                {K::FanCoral, 588, 64, RedCoral, 45},      {K::Weed, 628, 74, PaleWeed, 46},
                {K::TubeCoral, 668, 26, CyanCoral, 47},    {K::KnobCoral, 706, 46, MagentaCoral, 48},
                {K::Weed, 748, 66, WeedGreen, 49},         {K::BranchCoral, 798, 100, WhiteCoral, 50},
                {K::FanCoral, 846, 70, RedCoral, 51},      {K::Weed, 886, 80, DarkWeed, 52},
                {K::KnobCoral, 926, 44, MagentaCoral, 53}, {K::Weed, 962, 58, PaleWeed, 54},
                {K::TubeCoral, 984, 20, CyanCoral, 55},
            },
            {
                {K::Pebble, 310, 4, Stone, 60},
                {K::Starfish, 612, 5, OrangeStar, 61},
                {K::Pebble, 905, 3, Stone, 62},
            }};
}

} // namespace art::seafloor
