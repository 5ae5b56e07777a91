/*
 * Loads the main scene and checks the state it starts from, before any timer has ticked. The
 * layout test starts a separate run for each screen size and compares sprite positions with a
 * table; the others load the scene on the fixture's own platform and look at the pointer, the
 * sprites' visibility and the timers.
 */
#include "tests/support/SceneFixture.h"

#include <set>
#include <stdexcept>

namespace veloria::test {
namespace {

class Form1LayoutTest : public SceneFixture {};

struct Placed {
    const char* sprite;
    float left;
    float top;
};

// What the load leaves where, at three screen sizes, in single precision.
struct LayoutCase {
    int width;
    int height;
    std::vector<Placed> placed;
};

// The positions follow from the screen size. At 1024 by 768, kaitei1 stands at 1024 / 2 = 512 and
// 768 - 150 = 618, and NE3 at 1024 / 3 and 768 - 100 = 668. Only sonota keeps a fixed left of 616.
// The comparison is exact, so each fraction needs enough digits to name the very float the load
// computes.
const LayoutCase layoutCases[] = {
    {1024,
     768,
     {{"kaitei1", 512, 618},
      {"kaitei2", -516, 628},
      {"NE1", 787.6923f, 698},
      {"NE2", 512, 708},
      {"NE3", 341.33334f, 668},
      {"NE4", 256, 658},
      {"NE5", 640, 678},
      {"NE6", 204.8f, 688},
      {"sonota", 616, 678}}},
    {640,
     480,
     {{"kaitei1", 320, 330},
      {"kaitei2", -708, 340},
      {"NE1", 492.30768f, 410},
      {"NE2", 320, 420},
      {"NE3", 213.33333f, 380},
      {"NE4", 160, 370},
      {"NE5", 400, 390},
      {"NE6", 128, 400},
      {"sonota", 616, 390}}},
    // An odd width keeps its half pixel.
    {1023,
     767,
     {{"kaitei1", 511.5f, 617},
      {"kaitei2", -516.5f, 627},
      {"NE1", 786.9231f, 697},
      {"NE2", 511.5f, 707},
      {"NE3", 341, 667},
      {"NE4", 255.75f, 657},
      {"NE5", 639.375f, 677},
      {"NE6", 204.6f, 687},
      {"sonota", 616, 677}}},
};

const ImageControl& sprite(const Form1& scene, const std::string& name) {
    for (const ImageControl* image : scene.images())
        if (image->name() == name)
            return *image;
    // An unknown name throws, so a misspelt table entry fails the test instead of being skipped.
    throw std::out_of_range(name);
}

TEST_F(Form1LayoutTest, TheLoadCoversTheScreenAndPlacesSeabedFishAndVisitorFromItsSize) {
    for (const LayoutCase& c : layoutCases) {
        SeparateRun run(m_folder, c.width, c.height);
        const Form1& scene = run.program.Form1.get();

        const TestWindow* window = run.platform.window("Form1");
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->outerLeft(), 0);
        EXPECT_EQ(window->outerTop(), 0);
        EXPECT_EQ(scene.SceneWidth(), static_cast<float>(c.width));
        EXPECT_EQ(scene.SceneHeight(), static_cast<float>(c.height));
        for (const Placed& p : c.placed) {
            EXPECT_EQ(sprite(scene, p.sprite).Left(), p.left) << c.width << ' ' << p.sprite;
            EXPECT_EQ(sprite(scene, p.sprite).Top(), p.top) << c.width << ' ' << p.sprite;
        }
        // The distance between the two seabed pieces doesn't depend on the screen: 512 + 516 and
        // 320 + 708 both make 1028.
        EXPECT_EQ(scene.kaitei1.Left() - scene.kaitei2.Left(), 1028) << c.width;
    }
}

TEST_F(Form1LayoutTest, TheLoadHidesThePointerAndReSeeds) {
    // From 0 a single step down hides the pointer, so the log must hold just -1.
    platform.setCursorCount(0);
    loadScene();
    EXPECT_EQ(platform.cursorCalls(), std::vector<int>{-1}) << "hidden once, from the load";
    EXPECT_EQ(platform.reseedCount(), 1);
}

TEST_F(Form1LayoutTest, RightAfterTheLoadOnlyTheSeabedAndTheSixFishShow) {
    const Form1& scene = loadScene();
    const std::set<std::string> drawn{"kaitei1", "kaitei2", "NE1", "NE2", "NE3", "NE4", "NE5", "NE6"};
    // These are visible yet draw nothing, as they have no picture so far.
    const std::set<std::string> visibleWithoutPicture{"VEL", "MIZU", "sonota"};
    for (const ImageControl* image : scene.images()) {
        const std::string& name = image->name();
        EXPECT_EQ(image->isDrawn(), drawn.count(name) == 1) << name;
        // The two sets share no name, so the sum is 0 or 1, and a sprite in neither set must be
        // hidden.
        EXPECT_EQ(image->Visible(), drawn.count(name) + visibleWithoutPicture.count(name) == 1) << name;
    }
    EXPECT_EQ(scene.sonota.Width(), 33);
    EXPECT_EQ(scene.MIZU.Height(), 70);
}

TEST_F(Form1LayoutTest, TwelveTimersWithTheirIntervalsAndStartStates) {
    const Form1& scene = loadScene();
    struct Expected {
        // Refers to the scene's own timers, so the scene must outlive the table.
        const Timer& timer;
        int interval;
        bool on;
    };
    const Expected timers[] = {
        {scene.Timer0, 500, true},  {scene.Timer1, 240, false},  {scene.Timer2, 180, false},
        {scene.Timer3, 300, true},  {scene.Timer4, 250, true},   {scene.Timer5, 280, true},
        {scene.Timer6, 310, true},  {scene.Timer7, 260, true},   {scene.Timer8, 230, true},
        {scene.Timer9, 200, false}, {scene.Timer40, 1000, true}, {scene.Timer99, 180, false},
    };
    for (const Expected& t : timers) {
        EXPECT_EQ(t.timer.Interval(), t.interval) << t.timer.name();
        EXPECT_EQ(t.timer.Enabled(), t.on) << t.timer.name();
    }
    // No tick before the load is over; the first ones one interval after it.
    EXPECT_EQ(scene.Timer0.due(), std::optional<Millis>(500));
    // A timer that is off has no due time at all, whatever its interval.
    EXPECT_EQ(scene.Timer1.due(), std::nullopt);
}

} // namespace
} // namespace veloria::test
