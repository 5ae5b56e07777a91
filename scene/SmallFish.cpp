// The six small fish: one algorithm, six members that differ only in their values.
#include "scene/Form1.h"

namespace veloria {

enum class Heading { Right, Left };
enum class Wobble { UpOrDown, ThreeBands };

struct SmallFishMember {
    ImageControl Form1::*fish;
    ImageControl Form1::*bubble;
    Heading heading;
    float step;       // pixels a tick, along the heading
    Wobble wobble;    // the plain up-or-down step, or NE2's three bands
    float wobbleStep; // pixels up or down
    float bubbleLeft; // the bubble starts here, from the fish's Left
    float bubbleRise; // pixels a tick
    float heightLine; // after a wrap the fish's Top is this far above the bottom edge
};

namespace {

// clang-format off
constexpr SmallFishMember SmallFish[] = {
    {&Form1::NE1, &Form1::AWA1, Heading::Right, 1, Wobble::UpOrDown,   1,  28, 2,  70},
    {&Form1::NE2, &Form1::AWA2, Heading::Right, 1, Wobble::ThreeBands, 2,  25, 2,  60},
    {&Form1::NE3, &Form1::AWA3, Heading::Right, 2, Wobble::UpOrDown,   2,  28, 1, 100},
    {&Form1::NE4, &Form1::AWA4, Heading::Left,  1, Wobble::UpOrDown,   1, -18, 1, 110},
    {&Form1::NE5, &Form1::awa5, Heading::Left,  1, Wobble::UpOrDown,   1, -18, 1,  90},
    {&Form1::NE6, &Form1::AWA6, Heading::Left,  2, Wobble::UpOrDown,   1, -18, 1,  80},
};
// clang-format on

constexpr int FishDraw = 102;    // one draw a tick, 0 to 102
constexpr int BubbleAbove = 100; // 101 and 102 take the bubble branch
constexpr int UpBelow = 50;      // 0 to 49 wobble up
constexpr float BubbleStartAbove = 8;
constexpr float BubbleLifeAbove = 160;
constexpr float FishWidth = 32;

} // namespace

void Form1::swimSmallFish(const SmallFishMember& member) {
    ImageControl& fish = this->*member.fish;
    ImageControl& bubble = this->*member.bubble;
    const float heading = member.heading == Heading::Right ? 1.0f : -1.0f;

    // 1-3. Re-seed, move, draw.
    app().random().reseedFromClock();
    fish.setLeft(fish.Left() + heading * member.step);
    const std::int16_t a = app().random().draw(FishDraw);

    // 4. A release while the bubble is hidden, else nothing; or the wobble.
    if (a > BubbleAbove) {
        if (!bubble.Visible()) {
            bubble.setLeft(fish.Left() + member.bubbleLeft);
            bubble.setTop(fish.Top() - BubbleStartAbove);
            bubble.setVisible(true);
        }
    } else if (member.wobble == Wobble::ThreeBands) {
        // Thirds of 100, not the whole numbers 33 and 66.
        if (a < 100.0 / 3)
            fish.setTop(fish.Top() - member.wobbleStep);
        else if (a < 200.0 / 3)
            fish.setTop(fish.Top() + member.wobbleStep);
        else
            fish.setLeft(fish.Left() + heading);
    } else {
        fish.setTop(a < UpBelow ? fish.Top() - member.wobbleStep : fish.Top() + member.wobbleStep);
    }

    // 5-6. The bubble rises, and goes once it is well above the fish (tested also while it is hidden).
    if (bubble.Visible())
        bubble.setTop(bubble.Top() - member.bubbleRise);
    if (bubble.Top() < fish.Top() - BubbleLifeAbove)
        bubble.setVisible(false);

    // 7. Back at the other edge, on the fish's own line. A rightward fish wraps once wholly off screen; a
    // leftward one as soon as its Left passes 0, so it leaves the screen in one jump.
    if (member.heading == Heading::Right && fish.Left() > SceneWidth()) {
        fish.setLeft(-FishWidth);
        fish.setTop(SceneHeight() - member.heightLine);
    } else if (member.heading == Heading::Left && fish.Left() < 0) {
        fish.setLeft(SceneWidth());
        fish.setTop(SceneHeight() - member.heightLine);
    }
}

void Form1::OnTimer3() {
    swimSmallFish(SmallFish[0]);
}
void Form1::OnTimer4() {
    swimSmallFish(SmallFish[1]);
}
void Form1::OnTimer5() {
    swimSmallFish(SmallFish[2]);
}
void Form1::OnTimer6() {
    swimSmallFish(SmallFish[3]);
}
void Form1::OnTimer7() {
    swimSmallFish(SmallFish[4]);
}
void Form1::OnTimer8() {
    swimSmallFish(SmallFish[5]);
}

} // namespace veloria
