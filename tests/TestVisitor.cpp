/*
 * Ticks the visitor's timer handler directly and checks the single sprite, sonota, that every kind
 * of visitor shares. The picture on the sprite is what tells the kinds apart, so start sets it
 * together with the size and position, and shows reads the kind back from it. One random draw per
 * tick decides the vertical move and the flatfish's turn, and the tests script it where the
 * outcome depends on it.
 */
#include "tests/support/SceneFixture.h"

namespace veloria::test {
namespace {

// Draws run from 0 to 4, both included; only 1 and 2 have an effect.
constexpr int VisitorDraw = 4;

enum class Kind { Seahorse, Porcupinefish, Flatfish1, Flatfish2 };

class VisitorTest : public SceneFixture {
protected:
    void SetUp() override { scene = &loadScene(640, 480); }

    const ImageControl& image(Kind kind) const {
        switch (kind) {
        case Kind::Seahorse:
            return scene->TATU1;
        case Kind::Porcupinefish:
            return scene->HARI1;
        case Kind::Flatfish1:
            return scene->hira1;
        case Kind::Flatfish2:
            break;
        }
        // Flatfish2 breaks out of the switch to here, so every path returns an image.
        return scene->hira2;
    }
    // As the scheduler starts a visitor, at the resting height; the flatfish in either frame.
    void start(Kind kind, float left) {
        const float size = kind == Kind::Flatfish1 || kind == Kind::Flatfish2 ? 42.0f : 32.0f;
        // Top is not set here: a test that moves the sprite has to restore its height or set its
        // own.
        scene->sonota.setLeft(left);
        scene->sonota.setPicture(image(kind).Picture());
        scene->sonota.setWidth(size);
        scene->sonota.setHeight(size);
        scene->Timer99.setEnabled(true);
    }
    bool shows(Kind kind) const { return scene->sonota.Picture() == image(kind).Picture(); }
    void tick(int draw) {
        scriptDraws(VisitorDraw, {draw});
        scene->OnTimer99();
    }

    Form1* scene = nullptr;
};

TEST_F(VisitorTest, EachTickMovesTheVisitorAPixelAndOneDrawLiftsSinksOrTurnsTheFlatfish) {
    struct Case {
        Kind kind;
        float startLeft;
        int draw;
        float dLeft;
        float dTop;
        Kind after;
    };
    // Draw 1 lifts by 2 and draw 2 sinks by 2, except when the draw turns the flatfish: then it
    // moves a single pixel, up when turning to frame 2 and down when turning back. The
    // porcupinefish alone swims to the right.
    const Case cases[] = {
        {Kind::Seahorse, 640, 0, -1, 0, Kind::Seahorse},
        {Kind::Seahorse, 640, 1, -1, -2, Kind::Seahorse},
        {Kind::Seahorse, 640, 2, -1, 2, Kind::Seahorse},
        {Kind::Seahorse, 640, 3, -1, 0, Kind::Seahorse},
        {Kind::Seahorse, 640, 4, -1, 0, Kind::Seahorse},
        {Kind::Porcupinefish, -32, 1, 1, -2, Kind::Porcupinefish}, // -32 itself is not past the edge
        {Kind::Porcupinefish, -32, 2, 1, 2, Kind::Porcupinefish},
        {Kind::Flatfish1, 640, 1, -1, -1, Kind::Flatfish2}, // and not moved again as frame 2
        {Kind::Flatfish1, 640, 2, -1, 2, Kind::Flatfish1},  // the first tick: 640 is not past 640
        {Kind::Flatfish1, 640, 0, -1, 0, Kind::Flatfish1},
        {Kind::Flatfish2, 300, 1, -1, -2, Kind::Flatfish2},
        {Kind::Flatfish2, 300, 2, -1, 1, Kind::Flatfish1},
        {Kind::Flatfish2, 300, 4, -1, 0, Kind::Flatfish2},
    };
    for (const Case& c : cases) {
        start(c.kind, c.startLeft);
        const float top = scene->sonota.Top();
        // The second number is a marker: if the tick draws exactly once, 0.5 is still the next
        // number afterwards.
        platform.scriptRandom({SceneFixture::numberDrawing(c.draw, VisitorDraw), 0.5f});
        scene->OnTimer99();
        EXPECT_EQ(scene->sonota.Left(), c.startLeft + c.dLeft) << static_cast<int>(c.kind) << " " << c.draw;
        EXPECT_EQ(scene->sonota.Top(), top + c.dTop) << static_cast<int>(c.kind) << " " << c.draw;
        EXPECT_TRUE(shows(c.after)) << static_cast<int>(c.kind) << " " << c.draw;
        EXPECT_TRUE(scene->Timer99.Enabled()) << static_cast<int>(c.kind) << " " << c.draw;
        EXPECT_EQ(app.random().next(), 0.5f) << "exactly one draw a tick";
        // The next case starts from the same height, since start leaves Top alone.
        scene->sonota.setTop(top);
    }
}

TEST_F(VisitorTest, ARunEndsPastItsEdgeAtTheRestingHeightKeepingWhatItShows) {
    struct Case {
        Kind kind;
        float startLeft;
        float endLeft;
        Kind shownAtEnd;
    };
    const Case cases[] = {
        {Kind::Seahorse, -32, -33, Kind::Seahorse},
        {Kind::Porcupinefish, 640, 641, Kind::Porcupinefish},
        {Kind::Flatfish1, -32, -33, Kind::Flatfish2}, // its 9 right columns stay on screen, in its last frame
        {Kind::Flatfish2, -32, -33, Kind::Flatfish1},
    };
    for (const Case& c : cases) {
        start(c.kind, c.startLeft);
        // Far from the resting height, so the 390 expected below can only come from the reset at
        // the end of the run.
        scene->sonota.setTop(100);
        // Picks the draw that turns each flatfish to its other frame, which shows that the last
        // tick still changes the picture. The others merely sink, and the reset hides that.
        tick(c.kind == Kind::Flatfish1 ? 1 : 2);
        EXPECT_FALSE(scene->Timer99.Enabled()) << static_cast<int>(c.kind);
        EXPECT_EQ(scene->sonota.Left(), c.endLeft) << static_cast<int>(c.kind);
        EXPECT_EQ(scene->sonota.Top(), 390) << static_cast<int>(c.kind);
        EXPECT_TRUE(shows(c.shownAtEnd)) << static_cast<int>(c.kind);
        EXPECT_TRUE(scene->sonota.Visible());
    }
}

TEST_F(VisitorTest, TheEndTestsLookAtNoPictureAndTheTickGoesOnAfterThem) {
    // A flatfish beyond the right edge meets the porcupinefish's end test and still swims its step.
    start(Kind::Flatfish1, 643);
    tick(0);
    EXPECT_FALSE(scene->Timer99.Enabled());
    EXPECT_EQ(scene->sonota.Left(), 642);
    EXPECT_EQ(scene->sonota.Top(), 390);
}

TEST_F(VisitorTest, EveryRunLastsTheWidthAndThirtyThreeTicks) {
    // Moving a pixel a tick, from 640 to -33 and from -32 to 641 are both 673 steps.
    for (const auto& [kind, left] :
         {std::pair{Kind::Seahorse, 640.0f}, std::pair{Kind::Porcupinefish, -32.0f},
          std::pair{Kind::Flatfish1, 640.0f}}) {
        start(kind, left);
        const int reseeds = platform.reseedCount();
        int ticks = 0;
        // The limit keeps a visitor that never stops from hanging the test.
        while (scene->Timer99.Enabled() && ticks < 2000) {
            // The draws are left unscripted: they change the height and the flatfish's frame, but
            // not the sideways step that decides the length of the run.
            scene->OnTimer99();
            ++ticks;
        }
        EXPECT_EQ(ticks, 640 + 33) << static_cast<int>(kind);
        EXPECT_EQ(platform.reseedCount(), reseeds) << "the visitor never re-seeds";
    }
}

} // namespace
} // namespace veloria::test
