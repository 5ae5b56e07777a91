#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace veloria::draw {

// Colours here are 0xRRGGBB.
using ColourCounts = std::map<std::uint32_t, std::uint64_t>;

constexpr std::uint32_t Black = 0x000000;

// The standard 16-colour VGA palette, black first.
std::vector<std::uint32_t> vgaPalette();

// A palette of at most size colours for the counted colours: the pinned colours first, in their
// order, then the rest of the colours as they are if they fit, else reduced by median cut.
// Deterministic: the same counts and pins always give the same palette.
std::vector<std::uint32_t> buildPalette(const ColourCounts& counts, std::size_t size,
                                        const std::vector<std::uint32_t>& pinned);

// Maps colours to their nearest palette entry (the lowest index on a tie), remembering answers.
class NearestColour {
public:
    explicit NearestColour(std::vector<std::uint32_t> palette) : m_palette(std::move(palette)) {}

    std::uint8_t indexOf(std::uint32_t rgb);
    const std::vector<std::uint32_t>& palette() const { return m_palette; }

private:
    std::vector<std::uint32_t> m_palette;
    std::map<std::uint32_t, std::uint8_t> m_known;
};

} // namespace veloria::draw
