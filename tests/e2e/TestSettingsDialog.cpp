// The settings dialog of the real program in a real X server, with and without a window manager, driven
// from the keyboard with xdotool.
#include "shell/SettingsFile.h"
#include "tests/e2e/XSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace veloria::e2e {
namespace {

using namespace std::chrono_literals;

constexpr auto StartLimit = 10s;
constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr int InnerWidth = 306; // 4590 x 2550 twips
constexpr int InnerHeight = 170;

const std::string Girl1{KeyGirl1};
const std::string Girl2{KeyGirl2};
// A file of other sections and keys around the saver's own, with its own line endings, to be kept.
std::string storedFile(const char* veloria, const char* girl1, const char* girl2) {
    return "; desktop settings\r\n[Desktop]\r\nWallpaper=sea.bmp\r\n\r\n[Screen Saver.Veloria]\r\nVeloria=" +
           std::string(veloria) + "\r\nSpeed=3\r\n" + Girl1 + "=" + girl1 + "\r\n" + Girl2 + "=" + girl2 +
           "\r\n\r\n[Other]\nkey=value\n; no newline at the end";
}

// What OK writes where there was no settings file.
const std::string AllAllowedFromScratch =
    "[Screen Saver.Veloria]\r\nVeloria=1\r\n" + Girl1 + "=1\r\n" + Girl2 + "=1\r\n";

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

// The window's inner area on the screen.
Rect innerRect(const XSession& session, const std::string& window) {
    const std::string info = session.run("xwininfo -id " + window);
    const auto field = [&](const char* name) {
        std::smatch match;
        const std::regex pattern(std::string(name) + ":\\s+(-?\\d+)");
        return std::regex_search(info, match, pattern) ? std::stoi(match[1]) : -9999;
    };
    return {field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")};
}

class SettingsDialogTest : public ::testing::Test {
protected:
    // Starts the program with "/c" and waits until its dialog is up and has the keyboard.
    void openDialog() {
        pid = session.start({"/c"});
        const auto id = session.waitForWindow(pid, StartLimit);
        ASSERT_TRUE(id) << "the dialog appears";
        window = *id;
        ASSERT_TRUE(session.waitForFocus(window, StartLimit)) << "the dialog never took the keyboard";
    }
    void keys(const std::string& names) { session.run("xdotool key --delay 40 " + names); }
    std::string property(const std::string& name) const {
        return session.run("xprop -id " + window + " " + name);
    }
    Rect clientRect() const { return innerRect(session, window); }
    // The window as the user sees it, frame and title bar included.
    Rect outerRect() const {
        const Rect inner = clientRect();
        int left = 0, right = 0, top = 0, bottom = 0;
        std::istringstream extents(
            std::regex_replace(property("_NET_FRAME_EXTENTS"), std::regex("[^0-9 ]"), ""));
        extents >> left >> right >> top >> bottom;
        return {inner.x - left, inner.y - top, inner.width + left + right, inner.height + top + bottom};
    }
    // Waits for the program to end after the dialog closed; its exit code.
    std::optional<int> exitCode() { return session.waitForExit(pid, StartLimit); }
    void expectStillOpen(const char* after) {
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(session.isRunning(pid)) << after;
        EXPECT_EQ(session.visibleWindows(pid), std::vector<std::string>{window}) << after;
    }

    XSession session{ScreenWidth, ScreenHeight};
    pid_t pid = -1;
    std::string window;
};

void expectCentred(const Rect& r, const char* what) {
    // Within a pixel, plus the half pixel that an odd difference leaves.
    EXPECT_LE(std::abs(r.x - (ScreenWidth - r.width) / 2.0), 1.5) << what << " left " << r.x;
    EXPECT_LE(std::abs(r.y - (ScreenHeight - r.height) / 2.0), 1.5) << what << " top " << r.y;
}

TEST_F(SettingsDialogTest, OpensCentredWithTheFocusOnOkAndSpaceOnOkWritesTheThreeKeys) {
    ASSERT_NO_FATAL_FAILURE(openDialog());
    const Rect inner = clientRect();
    EXPECT_EQ(inner.width, InnerWidth);
    EXPECT_EQ(inner.height, InnerHeight);
    expectCentred(inner, "with no window manager the window is its inner area:");
    EXPECT_NE(property("_NET_WM_STATE").find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos);
    EXPECT_NE(property("_NET_WM_ICON").find("Icon (32 x 32)"), std::string::npos) << "its 32x32 icon";

    const Screenshot shot = session.grabScreen(std::filesystem::path(VELORIA_SCREENSHOTS) / "dialog.png");
    ASSERT_FALSE(shot.isEmpty());
    EXPECT_EQ(shot.at(inner.x + 4, inner.y + 4), 0xC0C0C0u) << "light grey";

    keys("space");
    EXPECT_EQ(exitCode(), 0);
    EXPECT_EQ(session.readSettings(), AllAllowedFromScratch);
}

// A walk over the dialog from the keyboard: the first keys leave it open, the next ones close it.
struct KeyboardCase {
    const char* name;
    std::string stored;
    const char* keysThatKeepItOpen;
    const char* keysThatCloseIt;
    std::string expected;
};

void PrintTo(const KeyboardCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyboardTest : public SettingsDialogTest, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardTest, TheKeysReachTheControlsInTabOrderAndOnlyOkWrites) {
    const KeyboardCase& c = GetParam();
    session.writeSettings(c.stored);
    ASSERT_NO_FATAL_FAILURE(openDialog());
    keys(c.keysThatKeepItOpen);
    expectStillOpen(c.keysThatKeepItOpen);
    keys(c.keysThatCloseIt);
    EXPECT_EQ(exitCode(), 0);
    EXPECT_EQ(session.readSettings(), c.expected) << "only the three values may change";
}

const KeyboardCase keyboardCases[] = {
    // Esc; then OK, Cancel, Check1, Check2: untick it; Check3, back to OK: press it.
    {"UntickCheck2AndOk", storedFile("1", "1", "1"), "Escape", "Tab Tab Tab space Tab Tab space",
     storedFile("1", "-1", "1")},
    // OK back to Check3: untick it; Check2: tick it; then Check1, Cancel, back to OK: press it.
    {"ShiftTabBackwards", storedFile("1", "0", "1"), "shift+Tab space shift+Tab space",
     "shift+Tab shift+Tab shift+Tab space", storedFile("1", "1", "-1")},
    // Check1: untick it; back to Cancel: press it.
    {"Cancel", storedFile("1", "0", "abc"), "Tab Tab space", "shift+Tab space", storedFile("1", "0", "abc")},
};

INSTANTIATE_TEST_SUITE_P(Walks, KeyboardTest, ::testing::ValuesIn(keyboardCases),
                         [](const ::testing::TestParamInfo<KeyboardCase>& c) {
                             return std::string(c.param.name);
                         });

// What the screen shows of the dialog's inner area once "/c" has opened it.
Screenshot dialogPixels(XSession& session, const char* keepAs) {
    const pid_t pid = session.start({"/c"});
    const auto window = session.waitForWindow(pid, StartLimit);
    if (!window || !session.waitForFocus(*window, StartLimit))
        return {};
    const Rect inner = innerRect(session, *window);
    const Screenshot shot = session.grabScreen(std::filesystem::path(VELORIA_SCREENSHOTS) / keepAs);
    if (shot.isEmpty() || inner.x < 0 || inner.y < 0 || inner.x + inner.width > shot.width ||
        inner.y + inner.height > shot.height)
        return {};
    Screenshot area{inner.width, inner.height, {}};
    for (int y = inner.y; y < inner.y + inner.height; ++y)
        for (int x = inner.x; x < inner.x + inner.width; ++x)
            area.pixels.push_back(shot.at(x, y));
    return area;
}

// The pixels of `small` that differ clearly from the average of their 2x2 block in `big`, a picture twice
// its size: text drawn afresh at twice the size differs only at the edges of its strokes.
int pixelsUnlikeWhenHalved(const Screenshot& big, const Screenshot& small) {
    constexpr int ClearDifference = 102; // 40 % of full scale, in any channel
    const auto channel = [](std::uint32_t pixel, int shift) {
        return static_cast<int>((pixel >> shift) & 0xFF);
    };
    int unlike = 0;
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            for (const int shift : {16, 8, 0}) {
                const int sum =
                    channel(big.at(2 * x, 2 * y), shift) + channel(big.at(2 * x + 1, 2 * y), shift) +
                    channel(big.at(2 * x, 2 * y + 1), shift) + channel(big.at(2 * x + 1, 2 * y + 1), shift);
                if (std::abs(sum / 4 - channel(small.at(x, y), shift)) > ClearDifference) {
                    ++unlike;
                    break;
                }
            }
        }
    }
    return unlike;
}

TEST(SettingsDialogDpiTest, AScreenOf144DotsPerInchShowsTheDialogDoubledWithItsFontsAndBoxesInProportion) {
    XSession usual(ScreenWidth, ScreenHeight);
    XSession dense(ScreenWidth, ScreenHeight);
    const std::filesystem::path resources = dense.configHome() / "Xresources";
    std::ofstream(resources) << "Xft.dpi: 144\n";
    dense.run("xrdb -merge " + resources.string());
    ASSERT_NE(dense.run("xrdb -query").find("144"), std::string::npos);

    const Screenshot reference = dialogPixels(usual, "dialog-96dpi.png");
    ASSERT_EQ(reference.width, InnerWidth);
    ASSERT_EQ(reference.height, InnerHeight);
    const Screenshot doubled = dialogPixels(dense, "dialog-144dpi.png");
    ASSERT_EQ(doubled.width, 2 * InnerWidth) << "a whole scale factor: 1.5 rounds to 2";
    ASSERT_EQ(doubled.height, 2 * InnerHeight);
    // Fonts or style metrics that followed the 144 dpi inside the doubled pixels would come out a third
    // smaller than at 96 dpi, and differ over whole strokes and box edges.
    EXPECT_LT(pixelsUnlikeWhenHalved(doubled, reference), InnerWidth * InnerHeight / 150);
}

class UnderAWindowManagerTest : public SettingsDialogTest {
protected:
    void SetUp() override { ASSERT_TRUE(session.startWindowManager()); }
};

TEST_F(UnderAWindowManagerTest, TheDialogIsAFixedDialogOutOfTheTaskBarAndItsCloseWritesNothing) {
    const std::string before = storedFile("1", "1", "1");
    session.writeSettings(before);
    ASSERT_NO_FATAL_FAILURE(openDialog());
    EXPECT_NE(property("_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos);
    const std::string state = property("_NET_WM_STATE");
    EXPECT_NE(state.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << state;
    EXPECT_NE(state.find("_NET_WM_STATE_SKIP_PAGER"), std::string::npos) << state;
    const std::string actions = property("_NET_WM_ALLOWED_ACTIONS");
    EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
    for (const char* refused :
         {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"})
        EXPECT_EQ(actions.find(refused), std::string::npos) << actions;
    // Motif hints: functions, decorations. Close, move and resize go to the frame; neither minimise nor
    // maximise does, and the title bar has its menu.
    std::smatch hints;
    const std::string motif = property("_MOTIF_WM_HINTS");
    ASSERT_TRUE(std::regex_search(motif, hints, std::regex("= (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)")))
        << motif;
    const unsigned long functions = std::stoul(hints[2], nullptr, 16);
    const unsigned long decorations = std::stoul(hints[3], nullptr, 16);
    EXPECT_EQ(functions & 0x18u, 0u) << "no minimise or maximise function";
    EXPECT_NE(functions & 0x20u, 0u) << "close";
    EXPECT_EQ(decorations & 0x60u, 0u) << "no minimise or maximise box";
    EXPECT_NE(decorations & 0x10u, 0u) << "the window menu";
    session.grabScreen(std::filesystem::path(VELORIA_SCREENSHOTS) / "dialog-openbox.png");

    keys("Tab Tab space");
    expectStillOpen("a box closes nothing");
    keys("alt+F4"); // the window manager's close
    EXPECT_EQ(exitCode(), 0);
    EXPECT_EQ(session.readSettings(), before);
}

TEST_F(UnderAWindowManagerTest, TheFocusIsOnOkAtOpen) {
    ASSERT_NO_FATAL_FAILURE(openDialog());
    keys("space");
    EXPECT_EQ(exitCode(), 0);
    EXPECT_EQ(session.readSettings(), AllAllowedFromScratch);
}

TEST_F(UnderAWindowManagerTest, TheOuterFrameIsCentred) {
    ASSERT_NO_FATAL_FAILURE(openDialog());
    const Rect outer = outerRect();
    EXPECT_GT(outer.height, InnerHeight) << "the window manager framed it";
    expectCentred(outer, "frame and title bar included:");
}

} // namespace
} // namespace veloria::e2e
