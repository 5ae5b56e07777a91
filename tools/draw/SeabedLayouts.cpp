/*
 * Builds the two fixed Layout tables that drawStrip in Seabed.cpp paints. Each entry gives a kind,
 * an x, a height, a colour and a seed; its row is not stored, since the drawing code takes it from
 * the sand's level at that x. Lists are painted in order, so a later entry covers an earlier one
 * where they overlap. The near plants are painted before the sand, which buries their feet, and
 * the pebbles, shells and starfish after it, so they lie on top.
 */
#include "tools/draw/SeabedPlants.h"

// Where the weeds and corals stand. The first strip keeps them in two groups near its ends with
// bare sand between; the second has them along its whole length and lets its corals reach higher.
namespace art::seafloor {

namespace {

// These are middle tones: the drawing code derives outlines and highlights from them with shaded.
// WeedGreen, for example, gets a frond outline at 0.5, about (20, 75, 30), so a very dark colour
// here would leave little contrast between body and rim.
constexpr QRgb WeedGreen = qRgb(40, 150, 60);
constexpr QRgb DarkWeed = qRgb(24, 105, 48);
constexpr QRgb PaleWeed = qRgb(110, 185, 70);
// Used for far weeds, which hazed mixes three quarters of the way to the deep water colour: (118,
// 138, 52) ends up as (33, 54, 76) on the strip.
constexpr QRgb OliveWeed = qRgb(118, 138, 52);
constexpr QRgb WhiteCoral = qRgb(238, 232, 214);
constexpr QRgb RedCoral = qRgb(214, 44, 40);
constexpr QRgb OrangeFan = qRgb(228, 112, 48);
constexpr QRgb PurpleFan = qRgb(150, 70, 168);
constexpr QRgb CyanCoral = qRgb(40, 205, 215);
constexpr QRgb MagentaCoral = qRgb(205, 50, 175);
constexpr QRgb BrainTan = qRgb(196, 168, 96);
constexpr QRgb BoulderMauve = qRgb(150, 118, 140);
constexpr QRgb AnemonePink = qRgb(236, 120, 158);
constexpr QRgb AnemoneOrange = qRgb(242, 150, 72);
// Shared by rocks and pebbles, so a change here shows both behind the sand's edge and on top of
// it.
constexpr QRgb Stone = qRgb(128, 118, 104);
constexpr QRgb DarkStone = qRgb(92, 92, 90);
constexpr QRgb ShellCream = qRgb(236, 216, 188);
constexpr QRgb ShellPink = qRgb(228, 168, 156);
constexpr QRgb OrangeStar = qRgb(235, 120, 40);

using K = PlantKind;

} // namespace

// BranchCoral at x 114 has the greatest height of the near plants, 120, so it is the one
// fitTallest grows or shrinks to meet the strip's top row; the other heights are used as written.
// Giving another near plant more than 120 would move the fitting to that one. Between x 336 and
// 772 the table holds nothing but pebbles, shells and a starfish.
Layout firstStrip() {
    // The values follow the member order of Layout, so neither the three leading numbers nor the
    // three lists can trade places.
    return {17,
            22,
            19,
            {
                {K::Weed, 96, 40, OliveWeed, 101},
                {K::FanCoral, 140, 40, PurpleFan, 102},
                {K::BranchCoral, 186, 50, WhiteCoral, 103},
                {K::Weed, 250, 44, WeedGreen, 104},
                {K::KnobCoral, 312, 30, MagentaCoral, 105},
                {K::BranchCoral, 790, 46, WhiteCoral, 106},
                {K::Weed, 868, 40, OliveWeed, 107},
                {K::FanCoral, 904, 36, PurpleFan, 108},
                {K::Weed, 934, 34, WeedGreen, 109},
            },
            {
                {K::Weed, 64, 70, WeedGreen, 1},
                {K::Rock, 79, 14, Stone, 2},
                {K::Weed, 86, 50, DarkWeed, 3},
                {K::BranchCoral, 114, 120, WhiteCoral, 4},
                {K::BrainCoral, 148, 19, BrainTan, 5},
                {K::FanCoral, 174, 62, RedCoral, 6},
                {K::Anemone, 200, 30, AnemonePink, 7},
                {K::Weed, 216, 80, PaleWeed, 8},
                {K::TubeCoral, 240, 26, CyanCoral, 9},
                {K::KnobCoral, 268, 44, MagentaCoral, 10},
                {K::BoulderCoral, 290, 16, BoulderMauve, 11},
                {K::Weed, 302, 62, WeedGreen, 12},
                {K::Weed, 318, 40, DarkWeed, 13},
                {K::Rock, 336, 12, DarkStone, 14},
                {K::Weed, 772, 50, PaleWeed, 15},
                {K::TubeCoral, 794, 24, CyanCoral, 16},
                {K::BranchCoral, 826, 80, WhiteCoral, 17},
                {K::Rock, 846, 13, Stone, 18},
                {K::Weed, 854, 72, WeedGreen, 19},
                {K::FanCoral, 886, 58, OrangeFan, 20},
                {K::Anemone, 910, 28, AnemoneOrange, 21},
                {K::KnobCoral, 928, 40, MagentaCoral, 22},
                {K::Weed, 946, 66, DarkWeed, 23},
                {K::Weed, 962, 36, PaleWeed, 24},
            },
            {
                {K::Pebble, 140, 4, Stone, 40},
                {K::Pebble, 430, 5, Stone, 41},
                {K::Pebble, 446, 3, DarkStone, 42},
                {K::Shell, 505, 4, ShellCream, 43},
                {K::Starfish, 560, 6, OrangeStar, 44},
                {K::Shell, 628, 3, ShellPink, 45},
                {K::Pebble, 690, 4, Stone, 46},
                {K::Pebble, 870, 3, Stone, 47},
            }};
}

// Neighbouring near plants stand at most 48 pixels apart here. The fitted plant is BranchCoral at
// x 70, height 140; it is listed before BrainCoral at x 38, so the mound is painted over it.
// TubeCoral at x 984 lies beyond SlopeStart, where the sand is already falling, so it stands lower
// than the others.
Layout secondStrip() {
    // A seed fixes a plant's shape: weed 31, being odd, has three fronds and weed 40 has two. No
    // seed occurs twice within this strip, and renumbering the entries would reshape the plants
    // without moving them.
    return {4,
            7,
            6,
            {
                {K::Weed, 34, 44, OliveWeed, 201},
                {K::FanCoral, 112, 44, PurpleFan, 202},
                {K::BranchCoral, 214, 52, WhiteCoral, 203},
                {K::Weed, 308, 46, WeedGreen, 204},
                {K::FanCoral, 390, 40, PurpleFan, 205},
                {K::BranchCoral, 470, 50, WhiteCoral, 206},
                {K::Weed, 560, 44, OliveWeed, 207},
                {K::KnobCoral, 650, 32, MagentaCoral, 208},
                {K::FanCoral, 730, 42, PurpleFan, 209},
                {K::BranchCoral, 822, 48, WhiteCoral, 210},
                {K::Weed, 906, 40, WeedGreen, 211},
                {K::FanCoral, 950, 34, PurpleFan, 212},
            },
            {
                {K::Weed, 22, 64, WeedGreen, 31},
                {K::BranchCoral, 70, 140, WhiteCoral, 77},
                {K::BrainCoral, 38, 18, BrainTan, 33},
                {K::FanCoral, 104, 66, RedCoral, 34},
                {K::Weed, 134, 84, DarkWeed, 35},
                {K::Anemone, 150, 28, AnemonePink, 36},
                {K::TubeCoral, 164, 30, CyanCoral, 37},
                {K::KnobCoral, 198, 48, MagentaCoral, 38},
                {K::Rock, 218, 14, Stone, 39},
                {K::Weed, 238, 70, PaleWeed, 40},
                {K::BranchCoral, 282, 88, WhiteCoral, 41},
                {K::FanCoral, 330, 72, OrangeFan, 42},
                {K::BoulderCoral, 352, 16, BoulderMauve, 43},
                {K::Weed, 372, 60, WeedGreen, 44},
                {K::TubeCoral, 408, 28, CyanCoral, 45},
                {K::Anemone, 428, 26, AnemoneOrange, 46},
                {K::KnobCoral, 450, 52, MagentaCoral, 47},
                {K::Weed, 492, 88, DarkWeed, 48},
                {K::BrainCoral, 514, 17, BrainTan, 49},
                {K::BranchCoral, 540, 94, WhiteCoral, 50},
                {K::FanCoral, 588, 64, RedCoral, 51},
                {K::Weed, 628, 74, PaleWeed, 52},
                {K::Rock, 648, 13, DarkStone, 53},
                {K::TubeCoral, 668, 26, CyanCoral, 54},
                {K::KnobCoral, 706, 46, MagentaCoral, 55},
                {K::Anemone, 728, 28, AnemonePink, 56},
                {K::Weed, 750, 66, WeedGreen, 57},
                {K::BranchCoral, 798, 100, WhiteCoral, 58},
                {K::FanCoral, 846, 70, OrangeFan, 59},
                {K::BoulderCoral, 866, 15, BoulderMauve, 60},
                {K::Weed, 886, 80, DarkWeed, 61},
                {K::KnobCoral, 926, 44, MagentaCoral, 62},
                {K::Weed, 962, 58, PaleWeed, 63},
                {K::TubeCoral, 984, 20, CyanCoral, 64},
            },
            {
                {K::Shell, 200, 4, ShellPink, 70},
                {K::Pebble, 310, 4, Stone, 71},
                {K::Starfish, 612, 5, OrangeStar, 72},
                {K::Shell, 760, 3, ShellCream, 73},
                {K::Pebble, 905, 3, Stone, 74},
            }};
}

} // namespace art::seafloor
