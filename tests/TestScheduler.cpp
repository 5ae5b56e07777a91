#include "settings_dialog/Form2.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <map>
#include <optional>

namespace veloria::test {
namespace {

constexpr int SwimmerDraw = 50;
constexpr int VisitorDraw = 100;
constexpr int NoVisitor = 50; // a visitor draw that starts nothing

class SchedulerTest : public SceneFixture {
protected:
    void SetUp() override {
        program.settings = {1, 1, 1};
        scene = &loadScene(1024, 768);
    }

    // One scheduler tick with its draws scripted: the swimmer draw is taken only while no swimmer runs, the
    // visitor draw only while no visitor runs.
    void tick(std::optional<int> swimmerDraw, std::optional<int> visitorDraw) {
        std::vector<float> numbers;
        if (swimmerDraw)
            numbers.push_back(numberDrawing(*swimmerDraw, SwimmerDraw));
        if (visitorDraw)
            numbers.push_back(numberDrawing(*visitorDraw, VisitorDraw));
        platform.scriptRandom(numbers);
        scene->OnTimer0();
    }

    void stopEverything() {
        for (Timer* timer : {&scene->Timer1, &scene->Timer2, &scene->Timer9, &scene->Timer99})
            timer->setEnabled(false);
    }

    const Timer* runningSwimmer() const {
        for (const Timer* timer : {&scene->Timer1, &scene->Timer2, &scene->Timer9})
            if (timer->Enabled())
                return timer;
        return nullptr;
    }

    Form1* scene = nullptr;
};

TEST_F(SchedulerTest, TheSwimmerDrawPicksTheBandAndItsStartWhileTheSettingsFormLoadsHiddenAtTheFirstBand) {
    // Draws outside the bands read no label: the settings form stays unloaded.
    for (const int draw : {0, 8, 9, 27, 49, 50}) {
        tick(draw, NoVisitor);
        EXPECT_EQ(runningSwimmer(), nullptr) << draw;
        EXPECT_FALSE(program.Form2.isLoaded()) << draw;
    }
    struct Start {
        int draw;
        const Timer& timer;
        const ImageControl& sprite;
        float left;
        float top;
    };
    const Start starts[] = {
        {1, scene->Timer1, scene->VEL, 1024, 548},  {2, scene->Timer1, scene->VEL, 1024, 384},
        {3, scene->Timer1, scene->VEL, 1024, 256},  {4, scene->Timer2, scene->MIZU, 1024, 488},
        {5, scene->Timer2, scene->MIZU, 1024, 192}, {6, scene->Timer9, scene->MIZU, -250, 488},
        {7, scene->Timer9, scene->MIZU, -250, 192},
    };
    for (const Start& s : starts) {
        stopEverything();
        tick(s.draw, NoVisitor);
        EXPECT_EQ(runningSwimmer(), &s.timer) << s.draw;
        EXPECT_EQ(s.sprite.Left(), s.left) << s.draw;
        EXPECT_EQ(s.sprite.Top(), s.top) << s.draw;
        EXPECT_EQ(s.sprite.Picture(), nullptr) << s.draw << ": the run's own first tick gives the frame";
        EXPECT_TRUE(program.Form2.isLoaded()) << s.draw;
    }
    ASSERT_NE(platform.window("Form2"), nullptr);
    EXPECT_FALSE(platform.window("Form2")->wasEverVisible());
    EXPECT_FALSE(scene->Timer99.Enabled());
}

TEST_F(SchedulerTest, AHeightThatIsAFractionKeepsItsFraction) {
    SeparateRun run(m_folder, 1024, 1000);
    run.program.settings = {1, 1, 1};
    Form1& tall = run.program.Form1.get();
    run.platform.scriptRandom({numberDrawing(3, SwimmerDraw), numberDrawing(NoVisitor, VisitorDraw)});
    tall.OnTimer0();
    EXPECT_EQ(tall.VEL.Top(), 333.33334f);
}

TEST_F(SchedulerTest, ASwimmerWhoseLabelIsNotOneNeverStartsAndItsChanceGoesToNobody) {
    struct Case {
        const char* captions[3]; // Label1, label2, Label3
        std::vector<int> silentDraws;
    };
    const Case cases[] = {
        {{"-1", "1", "1"}, {1, 2, 3}},
        {{"1", "-1", "1"}, {4, 5}},
        {{"1", "1", "-1"}, {6, 7}},
        {{"0", "5", "abc"}, {1, 2, 3, 4, 5, 6, 7}}, // only the number 1 allows; no number forbids
        {{"-1", "-1", "-1"}, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        program.Form2->Label1.setCaption(c.captions[0]);
        program.Form2->label2.setCaption(c.captions[1]);
        program.Form2->Label3.setCaption(c.captions[2]);
        for (const int draw : c.silentDraws) {
            stopEverything();
            tick(draw, 2);
            EXPECT_EQ(runningSwimmer(), nullptr) << c.captions[0] << c.captions[1] << c.captions[2] << draw;
            EXPECT_TRUE(scene->Timer99.Enabled()) << "the visitor block runs all the same";
        }
    }
}

TEST_F(SchedulerTest, TheStoredSwitchesReachTheSchedulerThroughTheHiddenLabels) {
    SeparateRun run(m_folder, 1024, 768);
    run.program.settings = {1, 0, 5};
    Form1& other = run.program.Form1.get();
    for (const int draw : {4, 6, 1}) {
        run.platform.scriptRandom({numberDrawing(draw, SwimmerDraw), numberDrawing(NoVisitor, VisitorDraw)});
        other.OnTimer0();
    }
    EXPECT_FALSE(other.Timer2.Enabled());
    EXPECT_FALSE(other.Timer9.Enabled());
    EXPECT_TRUE(other.Timer1.Enabled()) << "Veloria's switch is 1";
}

TEST_F(SchedulerTest, TheVisitorDrawStartsASeahorseAPorcupinefishOrAFlatfishWithThatVeryPicture) {
    struct Start {
        int draw;
        const ImageControl& image;
        float left;
        float size;
    };
    const Start starts[] = {
        {3, scene->hira1, 1024, 42},
        {1, scene->TATU1, 1024, 32}, // after the flatfish: its size goes too
        {2, scene->HARI1, -32, 32},
    };
    const float restingTop = scene->sonota.Top();
    for (const Start& s : starts) {
        stopEverything();
        scene->Timer1.setEnabled(true); // a swimmer runs: no swimmer draw is taken
        tick(std::nullopt, s.draw);
        EXPECT_TRUE(scene->Timer99.Enabled()) << s.draw;
        EXPECT_EQ(scene->sonota.Picture(), s.image.Picture()) << s.draw << ": the same object";
        EXPECT_EQ(scene->sonota.Left(), s.left) << s.draw;
        EXPECT_EQ(scene->sonota.Width(), s.size) << s.draw;
        EXPECT_EQ(scene->sonota.Height(), s.size) << s.draw;
        EXPECT_EQ(scene->sonota.Top(), restingTop) << s.draw;
    }
    for (const int draw : {0, 4, 5, 50, 99, 100}) {
        stopEverything();
        scene->Timer1.setEnabled(true);
        tick(std::nullopt, draw);
        EXPECT_FALSE(scene->Timer99.Enabled()) << draw;
    }
}

TEST_F(SchedulerTest, BusyActorsTakeNoDrawsButEveryTickReSeeds) {
    // One tick may start both.
    tick(1, 1);
    EXPECT_TRUE(scene->Timer1.Enabled());
    EXPECT_TRUE(scene->Timer99.Enabled());
    // While both run, a tick draws nothing: the next number is still there afterwards.
    platform.scriptRandom({0.5f});
    const int reseeds = platform.reseedCount();
    scene->OnTimer0();
    EXPECT_EQ(platform.reseedCount(), reseeds + 1);
    EXPECT_EQ(app.random().next(), 0.5f);
    // While only the visitor runs, the swimmer draw comes alone; and the other way round.
    scene->Timer1.setEnabled(false);
    tick(4, std::nullopt);
    EXPECT_TRUE(scene->Timer2.Enabled());
    scene->Timer99.setEnabled(false);
    platform.scriptRandom({numberDrawing(2, VisitorDraw), 0.5f}); // a swimmer runs: only the visitor draw
    scene->OnTimer0();
    EXPECT_EQ(scene->sonota.Picture(), scene->HARI1.Picture());
    EXPECT_EQ(app.random().next(), 0.5f);
}

TEST_F(SchedulerTest, OverManyIdleTicksEachActorStartsAtItsChance) {
    // The real generator, re-seeded as the scene re-seeds it; every start is undone at once so that each
    // tick finds everything idle. Within 4.5 standard deviations of n p: a correct scheduler fails about once
    // in 150,000 runs, while a chance off by a tenth of itself lies 7 or more deviations out.
    constexpr long Ticks = 500'000;
    std::map<const void*, long> starts;
    for (long t = 0; t < Ticks; ++t) {
        scene->OnTimer0();
        for (const Timer* timer : {&scene->Timer1, &scene->Timer2, &scene->Timer9})
            if (timer->Enabled())
                ++starts[timer];
        if (scene->Timer99.Enabled())
            ++starts[scene->sonota.Picture().get()];
        stopEverything();
    }
    const std::pair<const void*, double> chances[] = {
        {&scene->Timer1, 0.06},
        {&scene->Timer2, 0.04},
        {&scene->Timer9, 0.04},
        {scene->TATU1.Picture().get(), 0.01},
        {scene->HARI1.Picture().get(), 0.01},
        {scene->hira1.Picture().get(), 0.01},
    };
    for (const auto& [actor, chance] : chances) {
        const double expected = chance * Ticks;
        EXPECT_NEAR(static_cast<double>(starts[actor]), expected, 4.5 * std::sqrt(expected * (1 - chance)))
            << chance;
    }
}

} // namespace
} // namespace veloria::test
