// Merging the areas a pass changed before they are painted.
#include "platform/xcb/DirtyRegion.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace veloria {

void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << r.width << "x" << r.height << "@" << r.left << "," << r.top;
}

namespace {

const PixelRect Screen{0, 0, 1024, 768};

// Sorts by left, then top, so the expectations don't depend on the order in which the region hands
// out its areas.
std::vector<PixelRect> merged(std::initializer_list<PixelRect> areas) {
    DirtyRegion region;
    for (const PixelRect& area : areas)
        region.add(area, Screen);
    std::vector<PixelRect> result = region.take();
    std::sort(result.begin(), result.end(), [](const PixelRect& a, const PixelRect& b) {
        return a.left < b.left || (a.left == b.left && a.top < b.top);
    });
    return result;
}

using Areas = std::vector<PixelRect>;

// The union runs from column 100 to 133 and from row 599 to 632, ends excluded, hence 33 by 33.
TEST(DirtyRegion, ASpriteThatMovedIsPaintedOnceOverItsOldAndNewPlace) {
    EXPECT_EQ(merged({{100, 600, 32, 32}, {101, 599, 32, 32}}), (Areas{{100, 599, 33, 33}}));
}

TEST(DirtyRegion, AreasFarApartStayApartAndTouchingOnesMerge) {
    EXPECT_EQ(merged({{10, 10, 32, 32}, {500, 10, 32, 32}}), (Areas{{10, 10, 32, 32}, {500, 10, 32, 32}}));
    // The first area ends at column 42, where the second begins: sharing an edge is enough,
    // without overlap.
    EXPECT_EQ(merged({{10, 10, 32, 32}, {42, 10, 32, 32}}), (Areas{{10, 10, 64, 32}}));
}

TEST(DirtyRegion, AMergeThatGrowsIntoAnEarlierAreaTakesItInToo) {
    // The third joins the first two, each of which touched nothing before it.
    EXPECT_EQ(merged({{0, 0, 10, 10}, {40, 0, 10, 10}, {5, 5, 40, 2}}), (Areas{{0, 0, 50, 10}}));
}

TEST(DirtyRegion, KeepsOnlyWhatLiesInsideTheWindow) {
    // The first area keeps -516 + 1024 = 508 columns and 768 - 628 = 140 rows. The second lies
    // wholly outside and vanishes, and the third is cut to 24 by 8 at the corner.
    EXPECT_EQ(merged({{-516, 628, 1024, 150}, {2000, 0, 5, 5}, {1000, 760, 40, 40}}),
              (Areas{{0, 628, 508, 140}, {1000, 760, 24, 8}}));
    DirtyRegion region;
    region.add({10, 10, 0, 5}, Screen);
    EXPECT_TRUE(region.isEmpty()) << "an empty area paints nothing";
    region.add({10, 10, 5, 5}, Screen);
    region.take();
    EXPECT_TRUE(region.isEmpty()) << "taken areas are gone";
}

} // namespace
} // namespace veloria
