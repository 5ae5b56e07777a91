#include "tests/support/SceneFixture.h"

#include <functional>

namespace veloria::test {
namespace {

class Form1InputTest : public SceneFixture {
protected:
    // Posts the moves as the window system would and runs one pass; true when the saver ended.
    bool move(std::initializer_list<std::pair<float, float>> moves) {
        for (const auto& [x, y] : moves)
            app.postMouseMove(*scene, 0, 0, x, y);
        try {
            app.DoEvents();
        } catch (const ProgramEnded&) {
            return true;
        }
        return false;
    }

    void SetUp() override { scene = &loadScene(1024, 768); }
    Form1* scene = nullptr;
};

TEST_F(Form1InputTest, AMoveToAnotherXEndsTheSaverOnceAnXIsRecorded) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> moves;
        bool ends;
        float lastMouseX; // when it does not end
    };
    // Bare background: anywhere above the fish and the seabed, away from VEL (336..585 x 168..237) and
    // MIZU (376..625 x 48..117), which show nothing but take the moves over their rectangles.
    const Case cases[] = {
        {"the first move only records", {{100, 300}}, false, 100},
        {"a second X ends", {{100, 300}, {200, 300}}, true, 0},
        {"moves along Y never end", {{100, 300}, {100, 400}, {100, 10}}, false, 100},
        {"the same place again", {{100, 300}, {100, 300}}, false, 100},
        {"X = 0 records nothing", {{0, 300}, {200, 300}}, false, 200},
        {"back to 0 forgets the X", {{0, 300}, {200, 300}, {0, 300}}, true, 0},
        {"a move to X = 0 from a recorded X ends", {{100, 300}, {0, 300}}, true, 0},
        {"inside the seabed band a move is lost", {{100, 300}, {600, 700}, {900, 640}}, false, 100},
        {"inside a sprite with no picture too", {{100, 300}, {400, 200}, {500, 60}}, false, 100},
        {"a hidden sprite takes nothing", {{100, 300}, {50, 100}}, true, 0}, // MIZU1 hides there
        {"judged against the last move the window got", {{100, 300}, {600, 700}, {101, 300}}, true, 0},
    };
    for (const Case& c : cases) {
        scene->LastMouseX = 0;
        bool ended = false;
        for (const auto& [x, y] : c.moves)
            ended = ended || move({{x, y}});
        EXPECT_EQ(ended, c.ends) << c.what;
        if (!c.ends) {
            EXPECT_EQ(scene->LastMouseX, c.lastMouseX) << c.what;
        }
    }
}

TEST_F(Form1InputTest, AnyKeyOrACloseRequestEndsTheSaverWithThePointerShownAndNothingAfter) {
    struct Case {
        const char* what;
        std::function<void(Application&)> input;
    };
    const Case cases[] = {
        {"a letter", [this](Application& a) { a.postKeyDown(*scene, 65, 0); }},
        {"a shift key", [this](Application& a) { a.postKeyDown(*scene, 16, 1); }},
        {"a close request", [this](Application& a) { a.postClose(*scene); }},
    };
    for (const Case& c : cases) {
        SeparateRun run(m_folder, 1024, 768);
        TestPlatform& screen = run.platform;
        screen.setCommandLine("/s");
        scene = nullptr;
        // At 1000 ms the key and the seabed's first tick fall together: the input comes first, and the tick
        // never runs.
        screen.at(1000, [&](Application& a) {
            scene = &run.program.Form1.get();
            c.input(a);
        });
        screen.endAt(60'000);
        EXPECT_THROW(SaverMain(run.program), ProgramEnded) << c.what;
        EXPECT_EQ(screen.now(), 1000) << c.what;
        EXPECT_EQ(screen.cursorCount(), 0) << c.what << ": the pointer shows again";
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->kaitei1.Left(), 512) << c.what << ": no tick after the end";
        EXPECT_FALSE(std::filesystem::exists(screen.settingsFile())) << c.what << ": nothing written";
    }
}

} // namespace
} // namespace veloria::test
