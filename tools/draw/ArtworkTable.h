#pragma once

#include <QImage>

#include <span>
#include <string_view>

namespace veloria::draw {

// Pictures that share one palette. Sixteen-colour pictures always use the VGA palette and
// 24-bit pictures keep their colours, whatever group they belong to.
enum class PaletteGroup { Seabed, Swimmers, SmallFish, Visitors, Bubbles, WindowIcons };

// How one built-in picture is drawn.
struct Artwork {
    std::string_view name;
    PaletteGroup group;
    QImage (*draw)();
};

// One entry for every catalogued picture.
std::span<const Artwork> artworkTable();

// Pictures whose files must come out byte for byte equal.
struct EqualPair {
    std::string_view first;
    std::string_view second;
};
std::span<const EqualPair> equalPairs();

} // namespace veloria::draw
