/*
 * Drives the tick handlers of six small fish and their bubbles directly, one tick at a time, and
 * checks movement, wobble, bubble release and the wrap at the screen's edges. A scripted draw
 * decides what a tick does: up to 100 the fish wobbles or NE2 darts ahead, above 100 it holds its
 * height and its bubble is released if hidden. Within a tick the bubble rises and is measured
 * against the fish before a wrap puts the fish back on its line. Positions carry over between the
 * cases of a test, so expectations are either relative or set up afresh.
 */
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <limits>

namespace veloria::test {
namespace {

// Draws run from 0 to this number, which leaves 101 and 102 for the bubble branch.
constexpr int FishDraw = 102;

using Handler = void (Form1::*)();
using Sprite = ImageControl Form1::*;

// Pointers to members let one test body serve all six fish; they are applied to the scene that
// SetUp loads.
struct Member {
    const char* name;
    Handler handler;
    Sprite fish;
    Sprite bubble;
};

// NE1 to NE3 swim right and NE4 to NE6 left, which decides the edge where each one wraps and the
// side its bubble starts on.
const Member NE1{"NE1", &Form1::OnTimer3, &Form1::NE1, &Form1::AWA1};
const Member NE2{"NE2", &Form1::OnTimer4, &Form1::NE2, &Form1::AWA2};
const Member NE3{"NE3", &Form1::OnTimer5, &Form1::NE3, &Form1::AWA3};
const Member NE4{"NE4", &Form1::OnTimer6, &Form1::NE4, &Form1::AWA4};
const Member NE5{"NE5", &Form1::OnTimer7, &Form1::NE5, &Form1::awa5};
const Member NE6{"NE6", &Form1::OnTimer8, &Form1::NE6, &Form1::AWA6};

class SmallFishTest : public SceneFixture {
protected:
    // The fixed heights expected below rest on this size: 698 for NE1 is 768 - 70, and 658 for NE4
    // is 768 - 110.
    void SetUp() override { scene = &loadScene(1024, 768); }

    ImageControl& fish(const Member& m) { return scene->*m.fish; }
    ImageControl& bubble(const Member& m) { return scene->*m.bubble; }
    // One tick of the member's timer, with its draw over 102 scripted.
    void tick(const Member& m, int draw) {
        scriptDraws(FishDraw, {draw});
        tick(m);
    }
    // Scripts no draw, so the handler takes whatever number the platform's generator gives next.
    void tick(const Member& m) { (scene->*m.handler)(); }

    Form1* scene = nullptr;
};

TEST_F(SmallFishTest, EachTickMovesTheFishAndTheDrawWobblesItOrTakesTheBubbleBranch) {
    struct Case {
        const Member& member;
        int draw;
        float dLeft;
        float dTop;
    };
    const Case cases[] = {
        {NE1, 0, 1, -1},
        {NE1, 49, 1, -1},
        {NE1, 50, 1, 1},
        {NE1, 100, 1, 1},
        {NE1, 101, 1, 0},
        {NE1, 102, 1, 0},
        {NE3, 49, 2, -2},
        {NE3, 50, 2, 2},
        {NE4, 49, -1, -1},
        {NE4, 50, -1, 1},
        {NE5, 100, -1, 1},
        {NE5, 101, -1, 0},
        {NE6, 49, -2, -1},
        {NE6, 50, -2, 1},
        {NE6, 102, -2, 0},
        // NE2's three bands split at a third and two thirds of 100.
        {NE2, 0, 1, -2},
        {NE2, 33, 1, -2},
        {NE2, 34, 1, 2},
        {NE2, 66, 1, 2},
        {NE2, 67, 2, 0},
        {NE2, 100, 2, 0},
        {NE2, 101, 1, 0},
        {NE2, 102, 1, 0},
    };
    for (const Case& c : cases) {
        // Hidden first, so that a visible bubble was released by this very tick: NE1's draw of 102
        // comes right after its draw of 101, which left the bubble up.
        bubble(c.member).setVisible(false);
        const float left = fish(c.member).Left();
        const float top = fish(c.member).Top();
        tick(c.member, c.draw);
        EXPECT_EQ(fish(c.member).Left(), left + c.dLeft) << c.member.name << " draw " << c.draw;
        EXPECT_EQ(fish(c.member).Top(), top + c.dTop) << c.member.name << " draw " << c.draw;
        EXPECT_EQ(bubble(c.member).Visible(), c.draw > 100) << c.member.name << " draw " << c.draw;
    }
}

TEST_F(SmallFishTest, AReleasedBubbleStartsAboveTheLeadingEdgeAndRisesInTheSameTick) {
    struct Case {
        const Member& member;
        float fromLeft; // from the fish's Left after this tick's move
        float rise;
    };
    const Case cases[] = {{NE1, 28, 2},  {NE2, 25, 2},  {NE3, 28, 1},
                          {NE4, -18, 1}, {NE5, -18, 1}, {NE6, -18, 1}};
    for (const Case& c : cases) {
        // Read before the tick, yet valid after it, because a bubble tick leaves the fish's Top
        // alone. NE1's bubble thus ends 8 + 2 = 10 pixels above its fish, and NE4's 8 + 1 = 9.
        const float top = fish(c.member).Top();
        tick(c.member, 101);
        ASSERT_TRUE(bubble(c.member).Visible()) << c.member.name;
        EXPECT_EQ(bubble(c.member).Left(), fish(c.member).Left() + c.fromLeft) << c.member.name;
        EXPECT_EQ(bubble(c.member).Top(), top - 8 - c.rise) << c.member.name;
        EXPECT_EQ(fish(c.member).Top(), top) << c.member.name << " does not wobble in a bubble tick";
    }
}

TEST_F(SmallFishTest, ABubbleTickWhileTheBubbleIsUpNeitherMovesItBackNorWobblesTheFish) {
    tick(NE1, 101);
    const float bubbleLeft = bubble(NE1).Left();
    const float bubbleTop = bubble(NE1).Top();
    const float fishTop = fish(NE1).Top();
    // With the bubble hidden this draw would release it; with the bubble up, it only keeps the
    // fish from wobbling.
    tick(NE1, 102);
    EXPECT_EQ(bubble(NE1).Left(), bubbleLeft);
    EXPECT_EQ(bubble(NE1).Top(), bubbleTop - 2) << "it still rises";
    EXPECT_EQ(fish(NE1).Top(), fishTop);
}

TEST_F(SmallFishTest, ABubbleGoesOnceItIsMoreThan160PixelsAboveItsFish) {
    // Bubble ticks hold the fish still, so the bubble climbs exactly its rise a tick.
    struct Case {
        const Member& member;
        int ticksUp; // after the release tick
    };
    const Case cases[] = {{NE1, 75}, {NE4, 151}}; // 10 + 2 * 75 = 160, 9 + 151 = 160: not yet above
    for (const Case& c : cases) {
        tick(c.member, 101);
        for (int t = 0; t < c.ticksUp; ++t)
            tick(c.member, 102);
        EXPECT_EQ(bubble(c.member).Top(), fish(c.member).Top() - 160) << c.member.name;
        EXPECT_TRUE(bubble(c.member).Visible()) << c.member.name << " at exactly 160 it stays";
        // One more rise puts NE1's bubble 162 pixels above its fish and NE4's 161. The distance is
        // tested after the rise, so the bubble goes in this same tick.
        tick(c.member, 102);
        EXPECT_FALSE(bubble(c.member).Visible()) << c.member.name;
        const float hiddenAt = bubble(c.member).Top();
        tick(c.member, 50);
        EXPECT_EQ(bubble(c.member).Top(), hiddenAt) << c.member.name << ": a hidden bubble does not move";
        tick(c.member, 101);
        EXPECT_TRUE(bubble(c.member).Visible()) << c.member.name << ": released again once hidden";
    }
}

TEST_F(SmallFishTest, AFishLeavingTheScreenComesBackOnItsOwnLineAtTheOtherEdge) {
    struct Case {
        const Member& member;
        float startLeft;
        int draw;
        float left;
        float top; // NaN: the fish kept its wobbled Top
    };
    // NaN cannot be mistaken for a real height, but it is not equal even to itself, so it has to
    // be recognised with isnan.
    const float kept = std::numeric_limits<float>::quiet_NaN();
    // The step counts as well as the place: NE2 at 1023 reaches 1025 with draw 67 and wraps, while
    // a step of one pixel would leave it at 1024, still on its way out. NE6 goes from 1 to -1 and
    // wraps, but from 2 it stops at 0.
    const Case cases[] = {
        {NE1, 1023, 50, 1024, kept}, // Left equal to the width is still on its way out
        {NE1, 1024, 50, -32, 698},   {NE2, 1024, 50, -32, 708},
        {NE2, 1023, 67, -32, 708},   {NE3, 1023, 50, -32, 668},
        {NE3, 1022, 50, 1024, kept}, {NE4, 1, 50, 0, kept}, // a leftward fish at 0 is still on the screen
        {NE4, 0, 50, 1024, 658},     {NE5, 0, 49, 1024, 678},
        {NE6, 1, 50, 1024, 688},     {NE6, 2, 50, 0, kept},
    };
    for (const Case& c : cases) {
        fish(c.member).setLeft(c.startLeft);
        // 500 is far from every return line, and a wobble shifts it by 2 at most, so a kept height
        // and a reset one cannot be confused. A row marked kept needs a draw that wobbles, or the
        // last check fails.
        fish(c.member).setTop(500);
        tick(c.member, c.draw);
        EXPECT_EQ(fish(c.member).Left(), c.left) << c.member.name << " from " << c.startLeft;
        if (!std::isnan(c.top)) {
            EXPECT_EQ(fish(c.member).Top(), c.top) << c.member.name << " from " << c.startLeft;
        } else {
            EXPECT_NE(fish(c.member).Top(), 500) << c.member.name << " wobbled and did not wrap";
        }
    }
}

TEST_F(SmallFishTest, ABubbleRisesOnThroughItsFishsWrapAndIsThenJudgedByTheNewLine) {
    // The fish drifted up before the wrap; back on its line, the bubble is suddenly far above it.
    tick(NE1, 101);
    // In the next tick the bubble rises to 448, 52 above the fish at 500, and stays; only then
    // does the fish wrap to 698. One tick later the bubble is about 250 above it and goes.
    fish(NE1).setTop(500);
    bubble(NE1).setTop(450);
    fish(NE1).setLeft(1024);
    tick(NE1, 102);
    EXPECT_EQ(fish(NE1).Top(), 698);
    EXPECT_TRUE(bubble(NE1).Visible()) << "the test of this tick still measured from the old height";
    EXPECT_EQ(bubble(NE1).Top(), 448);
    tick(NE1, 102);
    EXPECT_FALSE(bubble(NE1).Visible()) << "448 is more than 160 above 698";
}

TEST_F(SmallFishTest, TheWrapReadsTheWindowsSizeWhenItHappens) {
    // The size is given in units of which 15 make a pixel. NE4 then comes back at 800 instead of
    // 1024, and at 600 - 110 = 490 instead of 658.
    scene->move(0, 0, 800 * 15.0, 600 * 15.0);
    fish(NE4).setLeft(0);
    tick(NE4, 50);
    EXPECT_EQ(fish(NE4).Left(), 800);
    EXPECT_EQ(fish(NE4).Top(), 490);
}

TEST_F(SmallFishTest, EveryTickReSeedsAndAFullCrossingTakesTheWidthAndAFewTicks) {
    // With steps of one pixel: from -32 round to -32 again, and from the right edge round to it again.
    struct Case {
        const Member& member;
        float from;
        int ticks;
    };
    // NE1 needs 1056 ticks from -32 to 1024 and one more to pass the edge and land on -32. NE4 and
    // NE5 need 1024 ticks to reach 0 and one more to wrap. Fish whose step is not always one pixel
    // would not fit this count.
    const Case cases[] = {{NE1, -32, 1024 + 33}, {NE4, 1024, 1024 + 1}, {NE5, 1024, 1024 + 1}};
    for (const Case& c : cases) {
        fish(c.member).setLeft(c.from);
        const int reseeds = platform.reseedCount();
        int ticks = 0;
        // The fish starts at the place that ends the loop, so the first tick must come before the
        // test. The limit of 5000 stops a fish that never returns to exactly that place.
        do {
            tick(c.member);
            ++ticks;
        } while (fish(c.member).Left() != c.from && ticks < 5000);
        EXPECT_EQ(ticks, c.ticks) << c.member.name;
        EXPECT_EQ(platform.reseedCount(), reseeds + ticks) << c.member.name;
    }
}

} // namespace
} // namespace veloria::test
