/*
 * Ties each stored picture name to its palette group and to the call that draws it. The table
 * holds no images: a picture is painted when a caller walks the span from artworkTable and calls
 * an entry's draw pointer. The pairs from equalPairs refer to those same entries by name.
 */
#include "tools/draw/ArtworkTable.h"

#include "tools/draw/Artwork.h"

#include <array>

namespace veloria::draw {

namespace {

using G = PaletteGroup;

// The size is written out, so a new row needs a larger number, while a number left too large adds
// entries with an empty name and a null draw pointer. The lambdas must capture nothing, or they
// would not convert to the plain function pointer in Artwork.
const std::array<Artwork, 40> artworks{{
    {"kaitei1", G::Seabed, [] { return art::seabed(1); }},
    {"kaitei2", G::Seabed, [] { return art::seabed(2); }},
    {"VEL1", G::Swimmers, [] { return art::veloria(1); }},
    {"VEL2", G::Swimmers, [] { return art::veloria(2); }},
    {"VEL3", G::Swimmers, [] { return art::veloria(3); }},
    {"VEL4", G::Swimmers, [] { return art::veloria(4); }},
    {"MIZU1", G::Swimmers, [] { return art::onePiece(1); }},
    {"MIZU2", G::Swimmers, [] { return art::onePiece(2); }},
    {"MIZU3", G::Swimmers, [] { return art::onePiece(3); }},
    {"MIZU4", G::Swimmers, [] { return art::onePiece(4); }},
    {"MIZU5", G::Swimmers, [] { return art::onePiece(5); }},
    {"MIZU6", G::Swimmers, [] { return art::onePiece(6); }},
    {"MIZUL1", G::Swimmers, [] { return art::bikini(1); }},
    {"MIZUL2", G::Swimmers, [] { return art::bikini(2); }},
    {"MIZUL3", G::Swimmers, [] { return art::bikini(3); }},
    {"MIZUL4", G::Swimmers, [] { return art::bikini(4); }},
    {"MIZUL5", G::Swimmers, [] { return art::bikini(5); }},
    {"MIZUL6", G::Swimmers, [] { return art::bikini(6); }},
    {"NE1", G::SmallFish, [] { return art::smallFish(1); }},
    {"NE2", G::SmallFish, [] { return art::smallFish(2); }},
    {"NE3", G::SmallFish, [] { return art::smallFish(3); }},
    {"NE4", G::SmallFish, [] { return art::smallFish(4); }},
    {"NE5", G::SmallFish, [] { return art::smallFish(5); }},
    {"NE6", G::SmallFish, [] { return art::smallFish(6); }},
    {"TATU1", G::Visitors, [] { return art::seahorse(); }},
    {"HARI1", G::Visitors, [] { return art::porcupinefish(); }},
    {"hira1", G::Visitors, [] { return art::flatfish(1); }},
    {"hira2", G::Visitors, [] { return art::flatfish(2); }},
    {"AWA1", G::Bubbles, [] { return art::fishBubble(1); }},
    {"AWA2", G::Bubbles, [] { return art::fishBubble(2); }},
    {"AWA3", G::Bubbles, [] { return art::fishBubble(3); }},
    {"AWA4", G::Bubbles, [] { return art::fishBubble(3); }},
    {"awa5", G::Bubbles, [] { return art::fishBubble(2); }},
    {"AWA6", G::Bubbles, [] { return art::fishBubble(1); }},
    {"awa7", G::Bubbles, [] { return art::chainBubble(7); }},
    {"awa8", G::Bubbles, [] { return art::chainBubble(8); }},
    {"awa9", G::Bubbles, [] { return art::chainBubble(9); }},
    {"awa10", G::Bubbles, [] { return art::chainBubble(10); }},
    {"Form1", G::WindowIcons, [] { return art::form1Icon(); }},
    {"Form2", G::WindowIcons, [] { return art::form2Icon(); }},
}};

// Both names of a pair have the same group and the same call in the table, for example AWA2 and
// awa5 with fishBubble(2), so change their rows together. Spelling and case must match the
// table's.
const std::array<EqualPair, 3> pairs{{{"AWA1", "AWA6"}, {"AWA2", "awa5"}, {"AWA3", "AWA4"}}};

} // namespace

// The span points into the static array, so it stays valid after the call and copies no entries.
std::span<const Artwork> artworkTable() {
    return artworks;
}

std::span<const EqualPair> equalPairs() {
    return pairs;
}

} // namespace veloria::draw
