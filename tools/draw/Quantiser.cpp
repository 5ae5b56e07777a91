/*
 * Reduces a set of counted colours to a small palette, then maps single colours onto such a
 * palette. buildPalette places the pinned colours, gathers the rest and hands them to medianCut
 * when they outnumber the free slots. medianCut keeps splitting the box with the widest channel
 * range and turns each box into its weighted mean. NearestColour searches a finished palette by
 * weighted squared distance and caches what it finds.
 */
#include "tools/draw/Quantiser.h"

#include <algorithm>
#include <array>
#include <limits>

namespace veloria::draw {

namespace {

struct Counted {
    std::uint32_t rgb;
    std::uint64_t count;
};

// c is 0 for red, 1 for green and 2 for blue: for 0x804020 and c = 1 the shift is 8 and the result
// 0x40.
int channel(std::uint32_t rgb, int c) {
    return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF);
}

// A box of median cut: a run of colours, its widest channel and that channel's range.
struct Box {
    std::vector<Counted> colours;
    int axis = 0;
    int range = 0;

    void measure() {
        // Starting below zero lets red be taken even with a span of 0, so a single-colour box ends
        // with range 0, which medianCut reads as unsplittable. The box must not be empty, as lo
        // and hi are dereferenced.
        range = -1;
        for (int c = 0; c < 3; ++c) {
            const auto [lo, hi] = std::minmax_element(colours.begin(), colours.end(), [c](auto& a, auto& b) {
                return channel(a.rgb, c) < channel(b.rgb, c);
            });
            const int span = channel(hi->rgb, c) - channel(lo->rgb, c);
            if (span > range) {
                range = span;
                axis = c;
            }
        }
    }

    std::uint32_t mean() const {
        std::array<std::uint64_t, 3> sum{};
        std::uint64_t total = 0;
        for (const Counted& colour : colours) {
            for (int c = 0; c < 3; ++c)
                sum[static_cast<std::size_t>(c)] +=
                    colour.count * static_cast<std::uint64_t>(channel(colour.rgb, c));
            total += colour.count;
        }
        std::uint32_t rgb = 0;
        // Adding half of total rounds to the nearest value: counts of 3 at 10 and 1 at 20 sum to
        // 50, and (50 + 2) / 4 gives 13. The counts must not all be zero, as total is the divisor.
        for (std::uint64_t s : sum)
            rgb = rgb << 8 | static_cast<std::uint32_t>((s + total / 2) / total);
        return rgb;
    }
};

// Splits a box at the weighted median of its widest channel; both halves keep at least one colour.
std::pair<Box, Box> split(Box box) {
    const int axis = box.axis;
    std::sort(box.colours.begin(), box.colours.end(), [axis](const Counted& a, const Counted& b) {
        return channel(a.rgb, axis) != channel(b.rgb, axis) ? channel(a.rgb, axis) < channel(b.rgb, axis)
                                                            : a.rgb < b.rgb;
    });
    std::uint64_t total = 0;
    for (const Counted& colour : box.colours)
        total += colour.count;
    // With counts 1, 1, 1, 5 the total is 8 and cut stops at 3, held there by the size test so
    // that high keeps a colour. With 5, 1, 1, 1 the first colour already holds half and cut stays
    // 1.
    std::size_t cut = 1;
    for (std::uint64_t seen = box.colours[0].count; cut + 1 < box.colours.size() && seen * 2 < total; ++cut)
        seen += box.colours[cut].count;
    Box low, high;
    low.colours.assign(box.colours.begin(), box.colours.begin() + static_cast<std::ptrdiff_t>(cut));
    high.colours.assign(box.colours.begin() + static_cast<std::ptrdiff_t>(cut), box.colours.end());
    low.measure();
    high.measure();
    return {std::move(low), std::move(high)};
}

std::vector<std::uint32_t> medianCut(std::vector<Counted> colours, std::size_t size) {
    std::vector<Box> boxes(1);
    boxes[0].colours = std::move(colours);
    boxes[0].measure();
    while (boxes.size() < size) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const Box& a, const Box& b) { return a.range < b.range; });
        if (widest->range <= 0)
            break;
        auto [low, high] = split(std::move(*widest));
        *widest = std::move(low);
        // Comes last because push_back may reallocate boxes and leave widest dangling.
        boxes.push_back(std::move(high));
    }
    std::vector<std::uint32_t> palette;
    for (const Box& box : boxes)
        palette.push_back(box.mean());
    return palette;
}

// A gap of 10 costs 300 in red, 400 in green and 200 in blue. The largest sum, 9 * 255 * 255 =
// 585225, fits easily in an int.
int distance(std::uint32_t a, std::uint32_t b) {
    constexpr std::array<int, 3> weights{3, 4, 2};
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = channel(a, c) - channel(b, c);
        sum += weights[static_cast<std::size_t>(c)] * d * d;
    }
    return sum;
}

} // namespace

std::vector<std::uint32_t> vgaPalette() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
}

std::vector<std::uint32_t> buildPalette(const ColourCounts& counts, std::size_t size,
                                        const std::vector<std::uint32_t>& pinned) {
    std::vector<std::uint32_t> palette(
        pinned.begin(), pinned.begin() + static_cast<std::ptrdiff_t>(std::min(size, pinned.size())));
    std::vector<Counted> rest;
    for (const auto& [rgb, count] : counts) {
        if (std::find(palette.begin(), palette.end(), rgb) == palette.end())
            rest.push_back({rgb, count});
    }
    // The pins were cut to at most size entries above, so this subtraction cannot wrap.
    const std::size_t free = size - palette.size();
    if (rest.empty() || free == 0)
        return palette;
    if (rest.size() <= free) {
        for (const Counted& colour : rest)
            palette.push_back(colour.rgb);
        return palette;
    }
    for (std::uint32_t rgb : medianCut(std::move(rest), free))
        palette.push_back(rgb);
    return palette;
}

std::uint8_t NearestColour::indexOf(std::uint32_t rgb) {
    if (const auto known = m_known.find(rgb); known != m_known.end())
        return known->second;
    int best = std::numeric_limits<int>::max();
    std::size_t bestIndex = 0;
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        if (const int d = distance(rgb, m_palette[i]); d < best) {
            best = d;
            bestIndex = i;
        }
    }
    // The palette may hold at most 256 entries for the index to fit in a byte. An empty palette
    // yields 0.
    const auto index = static_cast<std::uint8_t>(bestIndex);
    m_known.emplace(rgb, index);
    return index;
}

} // namespace veloria::draw
