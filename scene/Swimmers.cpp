// The three swimmers: one algorithm over a members' table. A swimmer's state lives in its sprite (which
// frame's picture it holds, where it is) and the bubble chain's in which of its four images shows, so both
// carry over from one run to the next.
#include "scene/Form1.h"

#include <array>

namespace veloria {

// A move made when the sprite turns to a frame.
struct ExtraMove {
    float left = 0;
    float top = 0;
};

struct SwimmerMember {
    Timer Form1::*timer;
    ImageControl Form1::*sprite;
    int frameCount;
    std::array<ImageControl Form1::*, 6> frames;
    std::array<ExtraMove, 6> onTurningTo; // by the frame turned to
    float step;                           // pixels a tick: leftward swimmers negative
    int bubbleAbove;                      // a new bubble needs a draw over 10 above this
    float bubbleLeft;                     // where a new bubble starts, from the sprite
    float bubbleTop;
    float endLine;  // a leftward swimmer ends once its Left is below this; a rightward one beyond the width
    float parkLeft; // where a rightward swimmer rests after its run; a leftward one rests at the width
};

namespace {

// clang-format off
constexpr SwimmerMember Veloria{
    &Form1::Timer1, &Form1::VEL, 4,
    {&Form1::VEL1, &Form1::VEL2, &Form1::VEL3, &Form1::VEL4},
    {{{}, {0, -1}, {}, {0, 1}}},
    -4, 8, 5, 20, -200, 0};
constexpr SwimmerMember OnePiece{
    &Form1::Timer2, &Form1::MIZU, 6,
    {&Form1::MIZU1, &Form1::MIZU2, &Form1::MIZU3, &Form1::MIZU4, &Form1::MIZU5, &Form1::MIZU6},
    {{{}, {0, -2}, {}, {}, {-4, 0}, {0, 2}}},
    -4, 7, -10, 50, -150, 0};
constexpr SwimmerMember Bikini{
    &Form1::Timer9, &Form1::MIZU, 6,
    {&Form1::MIZUL1, &Form1::MIZUL2, &Form1::MIZUL3, &Form1::MIZUL4, &Form1::MIZUL5, &Form1::MIZUL6},
    {{{}, {0, 2}, {}, {}, {4, 0}, {0, -2}}},
    4, 7, 220, 50, 0, -350};
// clang-format on

constexpr int ChainDraw = 10;
constexpr float ChainRise = 4;
// A bubble goes once it is this far above the swimmer's Top.
constexpr float ChainCutAbove = 200;

} // namespace

void Form1::stepBubbleChain() {
    // The bubble rises one image on: awa10 first, then awa8, awa9, awa7, awa8, ...
    const std::array<std::pair<ImageControl*, ImageControl*>, 4> steps{
        {{&awa10, &awa8}, {&awa8, &awa9}, {&awa9, &awa7}, {&awa7, &awa8}}};
    for (const auto& [from, to] : steps) {
        if (from->Visible()) {
            from->setVisible(false);
            to->setTop(from->Top() - ChainRise);
            to->setLeft(from->Left());
            to->setVisible(true);
            return;
        }
    }
}

void Form1::clearBubbleChain() {
    // awa10 is left alone: it shows only from a release until the next tick's chain step moves it on.
    awa7.setVisible(false);
    awa8.setVisible(false);
    awa9.setVisible(false);
}

void Form1::swim(const SwimmerMember& member) {
    ImageControl& sprite = this->*member.sprite;

    // 1-3. The draw (never a re-seed here), the chain, the move.
    const std::int16_t d = app().random().draw(ChainDraw);
    stepBubbleChain();
    sprite.setLeft(sprite.Left() + member.step);

    // 4. The next frame, found by which frame's very picture the sprite holds; anything else starts over.
    bool turnedToFirst = true;
    for (int k = 0; k + 1 < member.frameCount; ++k) {
        if (sprite.Picture() == (this->*member.frames[k]).Picture()) {
            sprite.setPicture((this->*member.frames[k + 1]).Picture());
            const ExtraMove& extra = member.onTurningTo[k + 1];
            if (extra.left != 0)
                sprite.setLeft(sprite.Left() + extra.left);
            if (extra.top != 0)
                sprite.setTop(sprite.Top() + extra.top);
            turnedToFirst = false;
            break;
        }
    }
    if (turnedToFirst) {
        sprite.setPicture((this->*member.frames[0]).Picture());
        // 5. Only with the first frame, and only while the chain above awa10 is empty.
        if (d > member.bubbleAbove && !awa7.Visible() && !awa8.Visible() && !awa9.Visible()) {
            awa10.setTop(sprite.Top() + member.bubbleTop);
            awa10.setLeft(sprite.Left() + member.bubbleLeft);
            awa10.setVisible(true);
        }
    }

    // 6. The cut reads awa8's Top whichever image shows, hidden or not.
    if (awa8.Top() < sprite.Top() - ChainCutAbove)
        clearBubbleChain();

    // 7. Past the end line: park beyond the edge it came in from, keeping Top and frame.
    const bool leftward = member.step < 0;
    const bool ended = leftward ? sprite.Left() < member.endLine : sprite.Left() > SceneWidth();
    if (ended) {
        sprite.setLeft(leftward ? SceneWidth() : member.parkLeft);
        clearBubbleChain();
        (this->*member.timer).setEnabled(false);
    }
}

void Form1::OnTimer1() {
    swim(Veloria);
}
void Form1::OnTimer2() {
    swim(OnePiece);
}
void Form1::OnTimer9() {
    swim(Bikini);
}

} // namespace veloria
