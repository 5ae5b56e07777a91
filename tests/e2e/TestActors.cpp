// The occasional actors in the real program: with the swimmers forbidden only visitors come; with them
// allowed a swimmer crosses frame by frame; and a key ends the saver at once while both are on screen.
#include "assets/BuiltinPictures.h"
#include "tests/e2e/XSession.h"

#include <gtest/gtest.h>

#include <climits>
#include <thread>

namespace veloria::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto StartLimit = 10s;
constexpr int Width = 640;
constexpr int Height = 480;
// More lit pixels above the seabed band than the fish's bubbles and a visitor that wandered up can make:
// a swimmer's figure alone has over 2,000.
constexpr int SwimmerInTheSky = 1500;

// A picture as the scene draws it at a sprite's size: nearest neighbour, from the pixel centres.
struct Drawn {
    struct Pixel {
        int x, y;
        std::uint32_t rgb;
    };
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<Pixel> figure; // opaque and not black: what tells one picture from another
    std::vector<Pixel> black;  // opaque black: a bitmap's background hides what lies behind it

    Drawn(const std::string& pictureName, int w, int h) : name(pictureName), width(w), height(h) {
        const PicturePtr picture = builtinPicture(pictureName);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int sx = (2 * x + 1) * picture->width() / (2 * w);
                const int sy = (2 * y + 1) * picture->height() / (2 * h);
                if (picture->isTransparent(sx, sy))
                    continue;
                const std::uint32_t rgb = picture->pixel(sx, sy) & 0xFFFFFF;
                (rgb != 0 ? figure : black).push_back({x, y, rgb});
            }
        }
    }

    // How many pixels of the picture the screen shows otherwise with its top left corner at (left, top),
    // counting no further than `limit`; the picture must lie wholly on the screen.
    int differences(const Screenshot& shot, int left, int top, int limit) const {
        int differing = 0;
        for (const std::vector<Pixel>* part : {&figure, &black})
            for (const Pixel& p : *part)
                if (shot.at(left + p.x, top + p.y) != p.rgb && ++differing > limit)
                    return differing;
        return differing;
    }
    bool fitsAt(const Screenshot& shot, int left, int top) const {
        return left >= 0 && top >= 0 && left + width <= shot.width && top + height <= shot.height;
    }
};

// Something drawn in front may cover a few pixels: a fish's bubble, a bubble of the chain.
constexpr int InFront = 60;

struct Found {
    std::size_t frame; // index into the frames searched
    int left;
    int top;
};

// Searches the given heights for one of the frames wholly on the screen; where one fits, the frame is the
// one that fits best there (two frames may differ in a handful of pixels only).
std::optional<Found> findSwimmer(const Screenshot& shot, const std::vector<Drawn>& frames,
                                 const std::vector<int>& tops) {
    for (const int top : tops)
        for (int left = 0; left + frames.front().width <= shot.width; ++left)
            for (const Drawn& frame : frames) {
                if (!frame.fitsAt(shot, left, top) || frame.differences(shot, left, top, InFront) > InFront)
                    continue;
                Found best{0, left, top};
                int fewest = INT_MAX;
                for (std::size_t f = 0; f < frames.size(); ++f) {
                    const int d = frames[f].differences(shot, left, top, fewest);
                    if (d < fewest) {
                        fewest = d;
                        best.frame = f;
                    }
                }
                return best;
            }
    return std::nullopt;
}

// A visitor somewhere in the lower half, wholly on the screen.
bool showsVisitor(const Screenshot& shot, const std::vector<Drawn>& visitors) {
    for (const Drawn& visitor : visitors)
        for (int top = shot.height / 2; top + visitor.height <= shot.height; ++top)
            for (int left = 0; left + visitor.width <= shot.width; ++left)
                if (visitor.differences(shot, left, top, 8) <= 8)
                    return true;
    return false;
}

int litPixelsInTheSky(const Screenshot& shot) {
    int lit = 0;
    for (int y = 0; y < shot.height - 150; ++y)
        for (int x = 0; x < shot.width; ++x)
            lit += shot.at(x, y) != 0 ? 1 : 0;
    return lit;
}

std::vector<Drawn> visitors() {
    return {{"TATU1", 32, 32}, {"HARI1", 32, 32}, {"hira1", 42, 42}, {"hira2", 42, 42}};
}

class ActorsTest : public ::testing::Test {
protected:
    void startScene(const std::string& stored) {
        session.writeSettings(stored);
        pid = session.start({"/s"});
        ASSERT_TRUE(session.waitForWindow(pid, StartLimit));
    }
    static std::filesystem::path keep(const std::string& name) {
        return std::filesystem::path(VELORIA_SCREENSHOTS) / ("actors-" + name + ".png");
    }

    XSession session{Width, Height};
    pid_t pid = -1;
};

TEST_F(ActorsTest, WithEverySwimmerForbiddenOnlyVisitorsCome) {
    startScene(allSwitchesFile("-1"));
    const auto start = Clock::now();
    bool visitorSeen = false;
    int shots = 0;
    // A minute at least; and on until a visitor has come (one starts on 3 % of the scheduler's ticks).
    while (Clock::now() - start < 60s || (!visitorSeen && Clock::now() - start < 180s)) {
        const Screenshot shot = session.grabScreen();
        ASSERT_EQ(shot.width, Width);
        ++shots;
        ASSERT_LT(litPixelsInTheSky(shot), SwimmerInTheSky) << "a swimmer after " << shots << " screenshots";
        if (!visitorSeen && showsVisitor(shot, visitors())) {
            visitorSeen = true;
            session.grabScreen(keep("visitor-only"));
        }
        std::this_thread::sleep_for(500ms);
    }
    EXPECT_TRUE(visitorSeen);
    EXPECT_TRUE(session.isRunning(pid));
}

TEST_F(ActorsTest, ASwimmerCrossesFrameByFrameAndAKeyEndsTheSaverWhileSwimmerAndVisitorShow) {
    startScene(allSwitchesFile("1"));
    struct Swimmer {
        std::vector<Drawn> frames;
        int step; // sideways, per tick
    };
    std::vector<Swimmer> swimmers{
        {{{"VEL1", 250, 70}, {"VEL2", 250, 70}, {"VEL3", 250, 70}, {"VEL4", 250, 70}}, -4},
        {{{"MIZU1", 250, 100},
          {"MIZU2", 250, 100},
          {"MIZU3", 250, 100},
          {"MIZU4", 250, 100},
          {"MIZU5", 250, 100},
          {"MIZU6", 250, 100}},
         -4},
        {{{"MIZUL1", 250, 100},
          {"MIZUL2", 250, 100},
          {"MIZUL3", 250, 100},
          {"MIZUL4", 250, 100},
          {"MIZUL5", 250, 100},
          {"MIZUL6", 250, 100}},
         4},
    };
    // The start heights, and the few pixels the frames move a swimmer up and down.
    std::vector<int> tops;
    for (const int base : {Height - 220, Height / 2, Height / 3, Height - 280, Height / 4})
        for (int d = -2; d <= 3; ++d)
            tops.push_back(base + d);

    // Watch one swimmer for a while, screenshot after screenshot, faster than its frames change.
    const Swimmer* watched = nullptr;
    std::optional<Found> previous;
    int frameChanges = 0;
    int shot = 0;
    const auto start = Clock::now();
    while (frameChanges < 20 && Clock::now() - start < 120s) {
        const Screenshot screen = session.grabScreen();
        if (!watched) {
            for (const Swimmer& s : swimmers)
                if (const auto found = findSwimmer(screen, s.frames, tops);
                    found && found->left > -150 && found->left < Width - 100) {
                    watched = &s;
                    previous = found;
                }
            continue;
        }
        const auto found = findSwimmer(screen, watched->frames, tops);
        if (!found)
            continue; // a fish or a bubble in front of too much of it, for this screenshot
        if (found->frame != previous->frame) {
            const std::size_t n = watched->frames.size();
            EXPECT_EQ(found->frame, (previous->frame + 1) % n)
                << watched->frames[previous->frame].name << " then " << watched->frames[found->frame].name;
            EXPECT_EQ((found->left - previous->left) * watched->step > 0, true) << "it swims its way";
            ++frameChanges;
            if (++shot <= 4)
                session.grabScreen(keep("crossing-" + std::to_string(shot)));
        }
        previous = found;
    }
    ASSERT_NE(watched, nullptr) << "no swimmer came within two minutes";
    EXPECT_GE(frameChanges, 20);

    // Until a visitor shows with a swimmer, then a key.
    bool both = false;
    while (!both && Clock::now() - start < 240s) {
        const Screenshot screen = session.grabScreen();
        both = litPixelsInTheSky(screen) >= SwimmerInTheSky && showsVisitor(screen, visitors());
        if (both)
            session.grabScreen(keep("swimmer-and-visitor"));
    }
    ASSERT_TRUE(both) << "no visitor came while a swimmer crossed";
    session.run("xdotool key a");
    EXPECT_EQ(session.waitForExit(pid, 1s), 0);
}

} // namespace
} // namespace veloria::e2e
