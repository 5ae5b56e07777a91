/*
 * Drives the swimmers' timer handlers by calling them directly, tick by tick, and checks where the
 * sprite, its picture and the bubble images stand afterwards. One constant per swimmer holds
 * member pointers to its handler, timer, sprite and frames, so one test body serves all three. A
 * test sets the sprite's picture, starts the run, scripts the random draw where the result depends
 * on it, then ticks. Most tables run their cases on one shared scene, so the picture, timer or
 * bubbles left by one case have to be reset before the next.
 */
#include "tests/support/SceneFixture.h"

namespace veloria::test {
namespace {

// Passed to scriptDraws with each scripted number; the tests use draws from 0 to 10, both
// included.
constexpr int ChainDraw = 10;

using Handler = void (Form1::*)();
using Sprite = ImageControl Form1::*;

struct Swimmer {
    const char* name;
    Handler handler;
    Timer Form1::*timer;
    Sprite sprite;
    // In cycle order: index k holds frame k + 1, and the size is the length of the cycle in ticks.
    std::vector<Sprite> frames;
};

const Swimmer Veloria{"Veloria",
                      &Form1::OnTimer1,
                      &Form1::Timer1,
                      &Form1::VEL,
                      {&Form1::VEL1, &Form1::VEL2, &Form1::VEL3, &Form1::VEL4}};
const Swimmer OnePiece{
    "one-piece",
    &Form1::OnTimer2,
    &Form1::Timer2,
    &Form1::MIZU,
    {&Form1::MIZU1, &Form1::MIZU2, &Form1::MIZU3, &Form1::MIZU4, &Form1::MIZU5, &Form1::MIZU6}};
// Has its own timer and frames but the same sprite, MIZU, as OnePiece, so each can find the
// other's frame still showing.
const Swimmer Bikini{
    "bikini",
    &Form1::OnTimer9,
    &Form1::Timer9,
    &Form1::MIZU,
    {&Form1::MIZUL1, &Form1::MIZUL2, &Form1::MIZUL3, &Form1::MIZUL4, &Form1::MIZUL5, &Form1::MIZUL6}};

class SwimmersTest : public SceneFixture {
protected:
    // The first call in a test fixes the size; later calls return the same scene and ignore their
    // arguments. A test that needs another size must ask for it before it uses any other helper.
    Form1& scene(int width = 800, int height = 600) {
        if (!m_scene)
            m_scene = &loadScene(width, height);
        return *m_scene;
    }
    ImageControl& sprite(const Swimmer& s) { return scene().*s.sprite; }
    // Here k counts from 1, as shownFrame does; 0 would index before the first frame.
    const PicturePtr& frame(const Swimmer& s, int k) { return (scene().*s.frames[k - 1]).Picture(); }
    // The frame number the sprite shows, 0 for none of this swimmer's.
    int shownFrame(const Swimmer& s) {
        for (std::size_t k = 0; k < s.frames.size(); ++k)
            if (sprite(s).Picture() == (scene().*s.frames[k]).Picture())
                return static_cast<int>(k) + 1;
        return 0;
    }
    // As the scheduler starts a run.
    void start(const Swimmer& s, float left, float top) {
        (scene().*s.timer).setEnabled(true);
        // The picture is left as it is, and the handler picks its next frame from it, so a test
        // that depends on the first frame sets the picture beforehand.
        sprite(s).setLeft(left);
        sprite(s).setTop(top);
    }
    bool running(const Swimmer& s) { return (scene().*s.timer).Enabled(); }
    void tick(const Swimmer& s) { (scene().*s.handler)(); }
    void tick(const Swimmer& s, int chainDraw) {
        // Scripted anew for each tick, so the draw belongs to this tick alone.
        scriptDraws(ChainDraw, {chainDraw});
        tick(s);
    }
    std::vector<const ImageControl*> visibleChain() {
        std::vector<const ImageControl*> shown;
        // In the order a bubble passes through them: released as awa10, then awa8, awa9 and awa7.
        // Callers rely on awa10 coming first.
        for (const ImageControl* image : {&scene().awa10, &scene().awa8, &scene().awa9, &scene().awa7})
            if (image->Visible())
                shown.push_back(image);
        return shown;
    }

private:
    Form1* m_scene = nullptr;
};

TEST_F(SwimmersTest, ARunCrossesTheSceneFrameByFrameAndParksBeyondItsEdge) {
    // A scene 800 pixels wide and sprites that have never shown a frame.
    struct Case {
        const Swimmer& swimmer;
        float startLeft;
        int ticks;
        float leftBeforeLastTick; // not yet beyond the end line
        int lastFrame;
        float parkedLeft;
        float parkedTop; // the height of the last frame, kept
    };
    // Veloria makes 250 moves of 4 from 800 to -200, and the 251st crosses the line. OnePiece
    // covers 28 in a six-tick cycle: 33 cycles and five ticks are 948, from 800 to -148. Bikini
    // makes 225 moves of 4 plus 37 extra ones, 1,048 in all, from -250 to 798. The last frame
    // follows from the tick count: 251 leaves 3 over in a cycle of 4.
    const Case cases[] = {
        {Veloria, 800, 251, -200, 3, 800, 299},
        {OnePiece, 800, 204, -148, 6, 800, 300}, // its frame-5 turn moves it 4 more
        {Bikini, -250, 226, 798, 4, -350, 302},
    };
    for (const Case& c : cases) {
        // With no picture the first tick shows frame 1 without a vertical move. That is why
        // Veloria parks at 299: the turn to frame 2 lifts it by one and frame 3 keeps that height.
        sprite(c.swimmer).setPicture(nullptr);
        start(c.swimmer, c.startLeft, 300);
        int ticks = 0;
        float previousLeft = c.startLeft;
        std::vector<int> frames;
        // The cap turns a run that never stops into a failed tick count instead of a hang.
        while (running(c.swimmer) && ticks < 1000) {
            previousLeft = sprite(c.swimmer).Left();
            tick(c.swimmer);
            frames.push_back(shownFrame(c.swimmer));
            ++ticks;
            if (ticks % static_cast<int>(c.swimmer.frames.size()) == 0) {
                EXPECT_EQ(sprite(c.swimmer).Top(), 300) << c.swimmer.name << ": a cycle brings Top back";
            }
        }
        EXPECT_EQ(ticks, c.ticks) << c.swimmer.name;
        EXPECT_EQ(previousLeft, c.leftBeforeLastTick) << c.swimmer.name;
        EXPECT_EQ(frames.back(), c.lastFrame) << c.swimmer.name;
        EXPECT_EQ(sprite(c.swimmer).Left(), c.parkedLeft) << c.swimmer.name;
        EXPECT_EQ(sprite(c.swimmer).Top(), c.parkedTop) << c.swimmer.name;
        // No draws are scripted here, so a bubble may or may not be showing at the end; if any is,
        // awa10 has to be among them.
        EXPECT_TRUE(visibleChain().empty() || visibleChain().front() == &scene().awa10) << c.swimmer.name;
        // Frames in order from the first, round and round.
        const int n = static_cast<int>(c.swimmer.frames.size());
        for (int t = 0; t < ticks; ++t)
            ASSERT_EQ(frames[static_cast<std::size_t>(t)], t % n + 1) << c.swimmer.name << " tick " << t + 1;
        EXPECT_EQ(sprite(c.swimmer).Height(), n == 4 ? 70 : 100) << c.swimmer.name;
    }
}

TEST_F(SwimmersTest, ARunGoesOnFromTheFrameTheLastRunLeftWithThatFramesMove) {
    // Veloria parked on frame 3: frames 4 and 1 lie a pixel below the start height, 2 and 3 at it.
    sprite(Veloria).setPicture(frame(Veloria, 3));
    start(Veloria, 800, 300);
    std::vector<std::pair<int, float>> seen;
    for (int t = 0; t < 5; ++t) {
        tick(Veloria);
        seen.emplace_back(shownFrame(Veloria), sprite(Veloria).Top());
    }
    // The height follows the turns, not the frame numbers: turning to 4 adds a pixel, turning to 2
    // takes it away, and turning to 1 or 3 changes nothing.
    const std::vector<std::pair<int, float>> expected{{4, 301}, {1, 301}, {2, 300}, {3, 300}, {4, 301}};
    EXPECT_EQ(seen, expected);
}

TEST_F(SwimmersTest, OnTheSharedSpriteTheOtherSwimmersFrameStartsTheCycleAfresh) {
    for (const auto& [from, to] : {std::pair{&Bikini, &OnePiece}, std::pair{&OnePiece, &Bikini}}) {
        sprite(*from).setPicture(frame(*from, 3));
        start(*to, 800, 300);
        // Bikini, set at 800, also crosses its end line in this tick; the frame, height and bubble
        // checked below are the same whether or not the run ends.
        tick(*to, 10);
        EXPECT_EQ(shownFrame(*to), 1) << to->name;
        EXPECT_EQ(sprite(*to).Top(), 300) << to->name << ": no extra move on turning to the first frame";
        EXPECT_TRUE(scene().awa10.Visible()) << to->name << ": a first-frame tick may release a bubble";
        // Otherwise the second pass would find the first pass's bubble and prove nothing.
        scene().awa10.setVisible(false);
        (scene().*to->timer).setEnabled(false);
    }
}

TEST_F(SwimmersTest, ABubbleStartsBesideTheSwimmerOnlyInAFirstFrameTickWithAHighDraw) {
    struct Case {
        const Swimmer& swimmer;
        int draw;
        bool releases;
        float left; // from the sprite's Left after this tick's moves
        float top;  // from its Top
    };
    // Each swimmer is tried on both sides of its limit: Veloria releases from 9 up, the other two
    // from 8. Bikini swims to the right, hence its large positive offset.
    const Case cases[] = {
        {Veloria, 9, true, 5, 20},    {Veloria, 10, true, 5, 20}, {Veloria, 8, false, 0, 0},
        {OnePiece, 8, true, -10, 50}, {OnePiece, 7, false, 0, 0}, {Bikini, 8, true, 220, 50},
        {Bikini, 7, false, 0, 0},
    };
    for (const Case& c : cases) {
        sprite(c.swimmer).setPicture(nullptr);
        // This compares pointers, not text; it works because the case refers to the Bikini
        // constant itself.
        start(c.swimmer, c.swimmer.name == Bikini.name ? -250.0f : 800.0f, 300);
        tick(c.swimmer, c.draw);
        EXPECT_EQ(scene().awa10.Visible(), c.releases) << c.swimmer.name << " draw " << c.draw;
        if (c.releases) {
            // Measured from where the tick left the sprite: Veloria moves from 800 to 796, so its
            // bubble stands at 801.
            EXPECT_EQ(scene().awa10.Left(), sprite(c.swimmer).Left() + c.left) << c.swimmer.name;
            EXPECT_EQ(scene().awa10.Top(), sprite(c.swimmer).Top() + c.top) << c.swimmer.name;
        }
        // The high draw would release a bubble if the frame allowed it. One already released moves
        // on from awa10 to awa8, so the count stays at one.
        tick(c.swimmer, 10); // frame 2: never a release
        EXPECT_EQ(visibleChain().size(), c.releases ? 1u : 0u) << c.swimmer.name;
        // A released bubble is now awa8; hidden, it cannot spoil the next case.
        scene().awa8.setVisible(false);
        (scene().*c.swimmer.timer).setEnabled(false);
    }
}

TEST_F(SwimmersTest, TheBubbleRisesStraightUpThroughTheChainUntilTheCutTakesIt) {
    struct Case {
        const Swimmer& swimmer;
        int cutTick; // counted from the release tick, which is tick 0
        float climbed;
    };
    // Only awa8 is cut, and it shows at ticks 1, 4, 7 and so on. Veloria's bubble starts at 520:
    // at tick 55 awa8 stands at 300 and stays, at tick 58 it stands at 288 and goes.
    const Case cases[] = {{Veloria, 58, 228}, {OnePiece, 64, 252}, {Bikini, 64, 252}};
    for (const Case& c : cases) {
        // Each case gets a program of its own, so the fixture's helpers, which are bound to the
        // shared scene, cannot be used below.
        SeparateRun run(m_folder, 1920, 1080);
        Form1& wide = run.program.Form1.get();
        ImageControl& swimmer = wide.*c.swimmer.sprite;
        (wide.*c.swimmer.timer).setEnabled(true);
        swimmer.setLeft(c.swimmer.name == Bikini.name ? -250.0f : 1920.0f);
        swimmer.setTop(500);
        run.platform.scriptRandom({1.0f - 0.01f}); // the first tick releases
        (wide.*c.swimmer.handler)();
        ASSERT_TRUE(wide.awa10.Visible()) << c.swimmer.name;
        const float releasedLeft = wide.awa10.Left();
        const float releasedTop = wide.awa10.Top();
        // awa10 is missing because it shows only in the release tick; from tick 1 on these three
        // take turns.
        const std::vector<const ImageControl*> cycle{&wide.awa8, &wide.awa9, &wide.awa7};
        int t = 0;
        float highest = releasedTop;
        for (;;) {
            (wide.*c.swimmer.handler)();
            ++t;
            std::vector<const ImageControl*> shown;
            for (const ImageControl* image : {&wide.awa10, &wide.awa8, &wide.awa9, &wide.awa7})
                if (image->Visible())
                    shown.push_back(image);
            if (shown.empty())
                break;
            ASSERT_EQ(shown.size(), 1u) << c.swimmer.name << " tick " << t;
            ASSERT_EQ(shown.front(), cycle[static_cast<std::size_t>((t - 1) % 3)]) << c.swimmer.name;
            ASSERT_EQ(shown.front()->Left(), releasedLeft) << c.swimmer.name;
            ASSERT_EQ(shown.front()->Top(), releasedTop - 4 * static_cast<float>(t)) << c.swimmer.name;
            // Ends as the height in the last tick with a visible bubble, one step before the cut:
            // 57 steps of 4 are 228.
            highest = shown.front()->Top();
            ASSERT_LT(t, 100) << c.swimmer.name;
        }
        EXPECT_EQ(t, c.cutTick) << c.swimmer.name;
        EXPECT_EQ(releasedTop - highest, c.climbed) << c.swimmer.name;
        // The hidden image keeps the position of its final step.
        EXPECT_EQ(wide.awa8.Top(), releasedTop - 4 * static_cast<float>(c.cutTick))
            << "cut just after its step";
    }
}

TEST_F(SwimmersTest, ABubbleReleasedInTheLastTickWaitsOffScreenAndTheNextRunCarriesItOn) {
    // Veloria's last tick turns to frame 1 and releases.
    sprite(Veloria).setPicture(frame(Veloria, 4));
    // The step to -201 crosses the end line. The bubble is placed from there, at -201 + 5 = -196,
    // not from the parked position.
    start(Veloria, -197, 300);
    tick(Veloria, 9);
    EXPECT_FALSE(running(Veloria));
    ASSERT_TRUE(scene().awa10.Visible()) << "the end leaves awa10 alone";
    EXPECT_EQ(scene().awa10.Left(), -196);
    EXPECT_EQ(scene().awa10.Top(), 320);

    // The next run, of another swimmer, moves it on and releases nothing while it lasts.
    start(OnePiece, 800, 100);
    tick(OnePiece, 10);
    EXPECT_EQ(visibleChain(), std::vector<const ImageControl*>{&scene().awa8});
    EXPECT_EQ(scene().awa8.Left(), -196);
    EXPECT_EQ(scene().awa8.Top(), 316);
    // Six ticks pass through each of OnePiece's six frames once, so one of them is a first-frame
    // tick with a draw of 10, and still no second bubble appears.
    for (int t = 0; t < 6; ++t)
        tick(OnePiece, 10);
    EXPECT_EQ(visibleChain().size(), 1u);
    EXPECT_EQ(visibleChain().front()->Left(), -196) << "still the old bubble";
}

TEST_F(SwimmersTest, TheCutLooksAtAwa8sLastHeightEvenBeforeABubbleEverReachedIt) {
    // awa8 still stands at its design Top, 496; a low swimmer puts the cut line below it, yet a bubble
    // released as awa10 in that tick is untouched.
    Form1& tall = scene(800, 1000);
    ASSERT_EQ(tall.awa8.Top(), 496);
    start(OnePiece, 800, 720);
    tick(OnePiece, 10);
    EXPECT_TRUE(tall.awa10.Visible());
    // The bubble was released at 720 + 50 = 770 and climbs 4 as it becomes awa8.
    tick(OnePiece, 0);
    EXPECT_TRUE(tall.awa8.Visible()) << "its own height, 766, is well below the line";
}

TEST_F(SwimmersTest, TheEndLinesAreStrict) {
    struct Case {
        const Swimmer& swimmer;
        int frameShown; // so the next tick makes no extra move
        float left;
        bool ends;
    };
    // The lines lie at -200, -150 and 800, and reaching one is not enough: Veloria goes from -196
    // to -200 and swims on, from -197 to -201 and ends.
    const Case cases[] = {
        {Veloria, 2, -196, false}, {Veloria, 2, -197, true}, {OnePiece, 1, -146, false},
        {OnePiece, 1, -147, true}, {Bikini, 1, 796, false},  {Bikini, 1, 797, true},
    };
    for (const Case& c : cases) {
        sprite(c.swimmer).setPicture(frame(c.swimmer, c.frameShown));
        start(c.swimmer, c.left, 300);
        tick(c.swimmer, 0);
        EXPECT_EQ(running(c.swimmer), !c.ends) << c.swimmer.name << " from " << c.left;
        (scene().*c.swimmer.timer).setEnabled(false);
    }
}

} // namespace
} // namespace veloria::test
