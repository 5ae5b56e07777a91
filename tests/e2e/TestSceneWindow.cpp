// The real program's scene window in a real X server, with no window manager and under openbox: it
// covers everything, takes every key and move, ends as a screen saver should, and shows sharp pictures on
// a high-density screen.
#include "assets/BuiltinPictures.h"
#include "tests/e2e/XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

namespace veloria::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto StartLimit = 10s;
constexpr auto EndLimit = 1s;
constexpr int Width = 1024;
constexpr int Height = 768;
// The other programs' colours (tests/e2e/XClient.cpp), which nothing in the scene uses.
constexpr std::uint32_t PanelColour = 0xFE01FE;
constexpr std::uint32_t WindowColour = 0x01FE01;

const std::filesystem::path Shots = std::filesystem::path(VELORIA_SCREENSHOTS) / "scene-window";

std::size_t countColour(const Screenshot& shot, std::uint32_t colour) {
    return static_cast<std::size_t>(std::count(shot.pixels.begin(), shot.pixels.end(), colour));
}

// Waits until a line that begins with prefix shows in the session's log; the rest of that line.
std::optional<std::string> waitForLine(const XSession& session, const std::string& log,
                                       const std::string& prefix) {
    const auto end = Clock::now() + StartLimit;
    while (Clock::now() < end) {
        std::istringstream lines(session.readLog(log));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(prefix, 0) == 0)
                return line.substr(prefix.size());
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

// Starts the saver and waits until its first frame is on the screen: its window shows and the seabed
// reaches the bottom row. The window's id.
std::string startScene(XSession& session, pid_t& pid) {
    pid = session.start({"/s"});
    const auto window = session.waitForWindow(pid, StartLimit);
    EXPECT_TRUE(window) << "the scene window shows";
    const auto end = Clock::now() + StartLimit;
    while (Clock::now() < end) {
        const Screenshot shot = session.grabScreen();
        if (!shot.isEmpty() && shot.at(Width / 2 + 100, shot.height - 1) != 0)
            break;
        std::this_thread::sleep_for(50ms);
    }
    return window.value_or("");
}

// How long the process takes to end after `since`, and how.
struct Ending {
    std::optional<int> status;
    Clock::duration took;
};

Ending waitForEnd(XSession& session, pid_t pid, Clock::time_point since) {
    const auto status = session.waitForExit(pid, 5s);
    return {status, Clock::now() - since};
}

enum class Manager { None, Openbox };

std::string managerName(const ::testing::TestParamInfo<Manager>& info) {
    return info.param == Manager::None ? "NoWindowManager" : "Openbox";
}

class SceneWindowTest : public ::testing::TestWithParam<Manager> {
protected:
    void SetUp() override {
        if (GetParam() == Manager::Openbox) {
            ASSERT_TRUE(session.startWindowManager());
        }
    }
    XSession session{Width, Height};
};

TEST_P(SceneWindowTest, CoversEveryWindowAndPanelAndTakesEveryKeyUntilOneEndsIt) {
    const std::string client = VELORIA_XCLIENT;
    session.startProgram({client, "panel", "2500"}, "panel.log");
    session.startProgram({client, "keys"}, "keys.log");
    ASSERT_TRUE(waitForLine(session, "panel.log", "window "));
    ASSERT_TRUE(waitForLine(session, "keys.log", "window "));
    session.run("xdotool key b");
    ASSERT_TRUE(waitForLine(session, "keys.log", "key ")) << "the other program has the keyboard at first";
    const Screenshot before = session.grabScreen(Shots / (managerName({GetParam(), 0}) + "-before.png"));
    ASSERT_GT(countColour(before, PanelColour), 0u);
    ASSERT_GT(countColour(before, WindowColour), 0u);
    const std::string keysBefore = session.readLog("keys.log");

    pid_t saver = -1;
    startScene(session, saver);
    const Screenshot covered = session.grabScreen(Shots / (managerName({GetParam(), 0}) + "-covered.png"));
    EXPECT_EQ(countColour(covered, PanelColour), 0u) << "the panel shows through";
    EXPECT_EQ(countColour(covered, WindowColour), 0u) << "the other window shows through";
    EXPECT_EQ(covered.at(0, 0), 0u) << "the scene's black reaches the corner";

    std::this_thread::sleep_for(3s); // the panel has raised itself above everything by now
    const Screenshot later = session.grabScreen(Shots / (managerName({GetParam(), 0}) + "-after-raise.png"));
    EXPECT_EQ(countColour(later, PanelColour), 0u) << "the scene went back on top of the panel";

    const auto pressed = Clock::now();
    session.run("xdotool key a");
    const Ending end = waitForEnd(session, saver, pressed);
    EXPECT_EQ(end.status, 0);
    EXPECT_LT(end.took, EndLimit);
    EXPECT_EQ(session.readLog("keys.log"), keysBefore) << "the other program got a key while the scene ran";
}

TEST_P(SceneWindowTest, TwoPointerMovesToDifferentXOnTheBareBackgroundEndIt) {
    pid_t saver = -1;
    startScene(session, saver);
    // At Y = 300 on a 1024x768 screen no sprite lies in the way: the moves reach the bare background.
    session.run("xdotool mousemove 300 300");
    session.run("xdotool click 1");
    session.run("xdotool mousemove 300 320");
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(session.isRunning(saver)) << "a first move, a move along Y only and a click end nothing";
    const auto moved = Clock::now();
    session.run("xdotool mousemove 400 300");
    const Ending end = waitForEnd(session, saver, moved);
    EXPECT_EQ(end.status, 0);
    EXPECT_LT(end.took, EndLimit);
}

TEST_P(SceneWindowTest, ACloseRequestFromAnotherProgramEndsIt) {
    pid_t saver = -1;
    const std::string window = startScene(session, saver);
    const auto asked = Clock::now();
    session.run(std::string(VELORIA_XCLIENT) + " close " + window);
    const Ending end = waitForEnd(session, saver, asked);
    EXPECT_EQ(end.status, 0);
    EXPECT_LT(end.took, EndLimit);
}

TEST_P(SceneWindowTest, LosingTheXServerEndsItAtOnceWithOneLine) {
    for (const bool killClient : {true, false}) {
        XSession own{Width, Height};
        if (GetParam() == Manager::Openbox) {
            ASSERT_TRUE(own.startWindowManager());
        }
        pid_t saver = -1;
        const std::string window = startScene(own, saver);
        const auto cut = Clock::now();
        if (killClient)
            own.run("xkill -id " + window);
        else
            own.stopServer();
        const Ending end = waitForEnd(own, saver, cut);
        const char* how = killClient ? "xkill" : "the server's end";
        ASSERT_TRUE(end.status) << how;
        EXPECT_NE(*end.status, 0) << how;
        EXPECT_LT(*end.status, 128) << how << ": an exit, not a crash";
        EXPECT_LT(end.took, EndLimit) << how;
        const std::string log = own.readLog("saver.log");
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << how << ": " << log;
        EXPECT_NE(log.find("X server"), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Managers, SceneWindowTest, ::testing::Values(Manager::None, Manager::Openbox),
                         managerName);

// The seabed's first rows, where no fish or bubble swims at the start, compared with the built-in
// picture as the scale spreads it: every logical pixel a scale x scale block of one picture pixel.
TEST(SceneWindowPictures, ShowAtTheScreensWholeScaleAndStaySharp) {
    const PicturePtr seabed = builtinPicture("kaitei1");
    for (const int scale : {1, 2}) {
        XSession session{Width, Height};
        if (scale == 2) {
            std::ofstream(session.folder() / "resources") << "Xft.dpi: 192\n";
            session.run("xrdb -merge " + (session.folder() / "resources").string());
        }
        pid_t saver = -1;
        startScene(session, saver);
        const Screenshot shot =
            session.grabScreen(Shots / ("seabed-at-scale-" + std::to_string(scale) + ".png"));
        ASSERT_FALSE(shot.isEmpty());
        const int sceneWidth = Width / scale;
        const int sceneHeight = Height / scale;
        const int top = sceneHeight - 150;
        // Columns of the strip clear of the fish that swim in front of it (NE2, NE5 and NE1 and their
        // bubbles).
        auto clearOfFish = [&](int x) {
            for (const double fish : {sceneWidth / 2.0, sceneWidth / 1.6, sceneWidth / 1.3})
                if (x >= fish - 4 && x < fish + 48)
                    return false;
            return true;
        };
        // The strip drifts a pixel a second; it may have moved since it was first drawn.
        int matchedDrift = -1;
        for (int drift = 0; drift <= 3 && matchedDrift < 0; ++drift) {
            const int left = sceneWidth / 2 + drift;
            bool same = true;
            for (int y = 0; y < 30 && same; ++y)
                for (int x = left; x < sceneWidth && same; ++x)
                    for (int dy = 0; dy < scale && same && clearOfFish(x); ++dy)
                        for (int dx = 0; dx < scale && same; ++dx)
                            same = shot.at(x * scale + dx, (top + y) * scale + dy) ==
                                   (seabed->pixel(x - left, y) & 0xFFFFFF);
            if (same)
                matchedDrift = drift;
        }
        EXPECT_GE(matchedDrift, 0) << "the seabed at scale " << scale
                                   << " is not the picture, pixel for pixel";
        session.run("xdotool key a");
        EXPECT_EQ(session.waitForExit(saver, StartLimit), 0);
    }
}

TEST(SceneWindowStart, WithoutADisplayTheProgramSaysSoInOneLineAndFails) {
    for (const char* mode : {"/s", "/c"}) {
        XSession session;
        const pid_t pid = session.start({mode}, false);
        const auto status = session.waitForExit(pid, StartLimit);
        ASSERT_TRUE(status) << mode;
        EXPECT_NE(*status, 0) << mode;
        EXPECT_LT(*status, 128) << mode << ": an exit, not an abort";
        const std::string log = session.readLog("saver.log");
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << mode << ": " << log;
        EXPECT_NE(log.find("display"), std::string::npos) << log;
    }
}

TEST(SceneWindowStart, SaverModeNeverLoadsQtAndTheSettingsDialogDoes) {
    XSession session;
    const auto mapped = [](pid_t pid) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    pid_t saver = -1;
    startScene(session, saver);
    const std::string saverMaps = mapped(saver);
    EXPECT_EQ(saverMaps.find("libQt6"), std::string::npos);
    EXPECT_EQ(saverMaps.find("veloria-qt.so"), std::string::npos);
    session.run("xdotool key a");
    ASSERT_EQ(session.waitForExit(saver, StartLimit), 0);

    const pid_t dialog = session.start({"/c"});
    ASSERT_TRUE(session.waitForWindow(dialog, StartLimit));
    const std::string dialogMaps = mapped(dialog);
    EXPECT_NE(dialogMaps.find("libQt6Widgets"), std::string::npos);
    EXPECT_NE(dialogMaps.find("veloria-qt.so"), std::string::npos);
}

} // namespace
} // namespace veloria::e2e
