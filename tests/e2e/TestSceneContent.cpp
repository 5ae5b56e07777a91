// What the real scene shows on a real X server: the seabed strips where the layout puts them, black above
// them, in the gap and beyond their ends, the fish in front; the drift as the seconds pass; and moves
// inside the seabed band ending nothing.
#include "assets/BuiltinPictures.h"
#include "tests/e2e/XSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace veloria::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto StartLimit = 10s;
constexpr int StripWidth = 1024;
constexpr int StripSpacing = 1028;

// Swimmers forbidden, so the sky above the seabed stays black while the pictures are read.
const std::string NoSwimmers = allSwitchesFile("-1");

std::uint32_t rgb(const Picture& picture, int x, int y) {
    return picture.pixel(x, y) & 0xFFFFFF;
}

// The scene's bottom band as the layout puts it when the right-hand strip, kaitei1, stands at `left`.
class SeabedBand {
public:
    SeabedBand(int width, int height)
        : m_width(width), m_height(height), m_kaitei1(builtinPicture("kaitei1")),
          m_kaitei2(builtinPicture("kaitei2")) {}

    // What the pixel shows with nothing in front of the seabed.
    std::uint32_t expected(int left, int x, int y) const {
        const int row1 = y - (m_height - 150);
        const int row2 = y - (m_height - 140); // the second strip lies 10 rows lower
        if (x >= left && x < left + StripWidth && row1 >= 0)
            return rgb(*m_kaitei1, x - left, row1);
        const int left2 = left - StripSpacing;
        if (x >= left2 && x < left2 + StripWidth && row2 >= 0 && row2 < 150)
            return rgb(*m_kaitei2, x - left2, row2);
        return 0;
    }
    // Pixels of the band that differ from the seabed alone.
    std::vector<std::pair<int, int>> differences(const Screenshot& shot, int left) const {
        std::vector<std::pair<int, int>> found;
        for (int y = m_height - 150; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (shot.at(x, y) != expected(left, x, y))
                    found.emplace_back(x, y);
        return found;
    }
    // Where kaitei1 stands: the place, among those the drift could have reached, that explains the band
    // best.
    int findLeft(const Screenshot& shot, int earliest, int latest) const {
        int best = earliest;
        std::size_t fewest = SIZE_MAX;
        for (int left = earliest; left <= latest; ++left) {
            const std::size_t count = differences(shot, left).size();
            if (count < fewest) {
                fewest = count;
                best = left;
            }
        }
        return best;
    }

private:
    int m_width;
    int m_height;
    PicturePtr m_kaitei1;
    PicturePtr m_kaitei2;
};

struct ScreenCase {
    int width;
    int height;
    bool windowManager;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.width << 'x' << c.height << (c.windowManager ? " under openbox" : " without a window manager");
}

class SceneContentTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void startScene(XSession& session) {
        if (GetParam().windowManager) {
            ASSERT_TRUE(session.startWindowManager());
        }
        session.writeSettings(NoSwimmers);
        pid = session.start({"/s"});
        ASSERT_TRUE(session.waitForWindow(pid, StartLimit));
        started = std::chrono::steady_clock::now();
    }
    std::filesystem::path keep(const std::string& name) const {
        const ScreenCase& c = GetParam();
        return std::filesystem::path(VELORIA_SCREENSHOTS) /
               ("scene-" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                (c.windowManager ? "-openbox-" : "-bare-") + name + ".png");
    }

    pid_t pid = -1;
    std::chrono::steady_clock::time_point started;
};

TEST_P(SceneContentTest, TheSeabedLiesWhereTheLayoutPutsItWithTheFishInFrontAndDriftsWithTheSeconds) {
    const ScreenCase& c = GetParam();
    XSession session(c.width, c.height);
    startScene(session);
    std::this_thread::sleep_for(700ms);
    const Screenshot first = session.grabScreen(keep("first"));
    ASSERT_EQ(first.width, c.width);

    // Above the seabed band nothing shows yet: no swimmer, and no bubble has risen that far.
    for (int y = 0; y < c.height - 150; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(first.at(x, y), 0u) << "at " << x << ',' << y;

    // The strips, the gap and the black beyond them exactly, but where a fish or its bubble is in front.
    const SeabedBand band(c.width, c.height);
    const int loadLeft = c.width / 2;
    const int left = band.findLeft(first, loadLeft, loadLeft + 3);
    struct FishPlace {
        double fraction; // of the width, at load
        int aboveBottom;
    };
    const FishPlace fish[] = {{1 / 1.3, 70},  {1 / 2.0, 60}, {1 / 3.0, 100},
                              {1 / 4.0, 110}, {1 / 1.6, 90}, {1 / 5.0, 80}};
    std::vector<int> inFront(std::size(fish), 0);
    int unexplained = 0;
    for (const auto& [x, y] : band.differences(first, left)) {
        bool explained = false;
        for (std::size_t i = 0; i < std::size(fish); ++i) {
            // A second's swimming and wobble, and a bubble just released above the head (which starts 28
            // pixels right of a rightward fish, 18 left of a leftward one, and is 32 wide).
            const int fishLeft = static_cast<int>(c.width * fish[i].fraction);
            const int fishTop = c.height - fish[i].aboveBottom;
            if (x >= fishLeft - 24 && x < fishLeft + 68 && y >= fishTop - 30 && y < fishTop + 40) {
                ++inFront[i];
                explained = true;
            }
        }
        // A visitor may have set out from either edge at its resting height.
        const bool visitor = (x < 45 || x >= c.width - 45) && y >= c.height - 100 && y < c.height - 40;
        if (!explained && !visitor && ++unexplained <= 5) {
            ADD_FAILURE() << "at " << x << ',' << y << " the screen shows " << std::hex << first.at(x, y)
                          << ", the seabed " << band.expected(left, x, y);
        }
    }
    EXPECT_EQ(unexplained, 0) << "pixels of the band that neither the seabed nor a fish explains";
    for (std::size_t i = 0; i < std::size(fish); ++i)
        EXPECT_GT(inFront[i], 150) << "fish " << i + 1 << " shows in front of the seabed";

    // Seconds later the strips have moved right by one pixel a second.
    std::this_thread::sleep_for(4s);
    const Screenshot later = session.grabScreen(keep("later"));
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started);
    const int laterLeft = band.findLeft(later, left, left + 8);
    EXPECT_NEAR(laterLeft - loadLeft, static_cast<int>(elapsed.count()), 1);
    EXPECT_LT(band.differences(later, laterLeft).size(), 12'000u)
        << "only fish, bubbles and a visitor in front";
}

TEST_P(SceneContentTest, MovesInsideTheSeabedBandEndNothingAndTheFirstMoveOnTheBackgroundIsJudgedByTheLast) {
    const ScreenCase& c = GetParam();
    XSession session(c.width, c.height);
    startScene(session);
    // Inside the strips' rectangles (kaitei2's reaches below the screen), wherever the screen's edges are.
    const int middle = c.width / 2;
    for (const int x :
         {std::max(0, middle - 1000), middle - 300, middle + 10, std::min(c.width - 1, middle + 1000)}) {
        session.run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(c.height - 12));
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(session.isRunning(pid)) << "the band belongs to the strips";
    session.run("xdotool mousemove 100 20");
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(session.isRunning(pid)) << "the first move on the background only records its X";
    session.run("xdotool mousemove 140 20");
    EXPECT_EQ(session.waitForExit(pid, 1s), 0);
}

const ScreenCase screens[] = {
    {640, 480, false}, {1024, 768, false}, {2560, 1440, false},
    {640, 480, true},  {1024, 768, true},  {2560, 1440, true},
};

std::string screenName(const ::testing::TestParamInfo<ScreenCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
           (info.param.windowManager ? "_openbox" : "_bare");
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneContentTest, ::testing::ValuesIn(screens), screenName);

} // namespace
} // namespace veloria::e2e
