#include "tests/support/SceneFixture.h"

#include <algorithm>

namespace veloria::test {
namespace {

class SeabedTest : public SceneFixture {};

struct WrapCase {
    int width;
    int firstWrapTick;       // kaitei1 jumps far left on this tick
    float kaitei1BeforeWrap; // its place on the tick before: the edge itself is not beyond the edge
    float kaitei1AfterWrap;  // where it lands
    float kaitei2AfterWrap;  // the right-hand strip from then on
};

const WrapCase wrapCases[] = {
    {1024, 513, 1024, -1031, -3},
    {1023, 512, 1022.5f, -1032.5f, -4.5f}, // an odd width keeps the half pixel
    {1028, 515, 1028, -1027, 1}, // the gap lies across both edges: column 0 and the last 3 are black
    {1280, 641, 1280, -775, 253},
};

TEST_F(SeabedTest, TheStripsDriftAPixelATickAndLeapfrogKeepingTheirSpacing) {
    for (const WrapCase& c : wrapCases) {
        SeparateRun run(m_folder, c.width, 768);
        Form1& scene = run.program.Form1.get();
        const float start = scene.kaitei1.Left();
        const float s = static_cast<float>(c.width);

        std::vector<int> wraps; // ticks at which a strip jumped left
        for (int tick = 1; tick <= c.firstWrapTick + 3 * 1028; ++tick) {
            const float before1 = scene.kaitei1.Left();
            const float before2 = scene.kaitei2.Left();
            scene.OnTimer40();
            const float after1 = scene.kaitei1.Left();
            const float after2 = scene.kaitei2.Left();
            ASSERT_EQ(std::abs(after1 - after2), 1028) << c.width << " tick " << tick;
            if (after1 < before1 || after2 < before2)
                wraps.push_back(tick);
            // Neither strip ever lies beyond the right edge after a tick.
            ASSERT_LE(std::max(after1, after2), s) << c.width << " tick " << tick;
            ASSERT_GE(std::max(after1, after2), s - 1027.5f) << c.width << " tick " << tick;
            if (tick == 1) {
                EXPECT_EQ(after1, start + 1) << c.width;
                EXPECT_EQ(after2, start - 1027) << c.width;
            }
            if (tick == c.firstWrapTick) {
                EXPECT_EQ(after1, c.kaitei1AfterWrap) << c.width;
                EXPECT_EQ(after2, c.kaitei2AfterWrap) << c.width;
            }
            if (tick == c.firstWrapTick - 1) {
                EXPECT_EQ(after1, c.kaitei1BeforeWrap) << c.width;
            }
        }
        const std::vector<int> expected{c.firstWrapTick, c.firstWrapTick + 1028, c.firstWrapTick + 2056,
                                        c.firstWrapTick + 3084};
        EXPECT_EQ(wraps, expected) << c.width << ": kaitei1 first, then in turn every 1028 ticks";
    }
}

TEST_F(SeabedTest, AStripExactlyAtTheRightEdgeWaitsForTheNextTick) {
    // The second strip wraps the same way as the first: here it is the right-hand one.
    Form1& scene = loadScene(1024, 768);
    scene.kaitei2.setLeft(1023);
    scene.kaitei1.setLeft(1023 - 1028);
    scene.OnTimer40();
    EXPECT_EQ(scene.kaitei2.Left(), 1024) << "Left equal to the width is not beyond it";
    scene.OnTimer40();
    EXPECT_EQ(scene.kaitei2.Left(), -1031);
    EXPECT_EQ(scene.kaitei1.Left(), -3);
}

TEST_F(SeabedTest, TheDriftTicksOnceASecondAndLeavesTheRandomNumbersAlone) {
    Form1& scene = loadScene(1024, 768);
    const float start = scene.kaitei1.Left();
    platform.runUntil(app, 10'500);
    EXPECT_EQ(scene.kaitei1.Left(), start + 10);

    platform.scriptRandom({0.125f});
    const int reseeds = platform.reseedCount();
    for (int tick = 0; tick < 2000; ++tick)
        scene.OnTimer40();
    EXPECT_EQ(platform.reseedCount(), reseeds);
    EXPECT_EQ(app.random().next(), 0.125f) << "the drift took no number";
}

} // namespace
} // namespace veloria::test
