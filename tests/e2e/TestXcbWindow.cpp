// The scene's X window on a real X server, driven in this process: it paints exactly what the draw list
// holds, hands keys, moves and close requests to the toolkit, and sleeps between ticks.
#include "platform/desktop/DesktopPlatform.h"
#include "tests/e2e/XSession.h"
#include "tests/support/TickForm.h"
#include "toolkit/Compositor.h"
#include "toolkit/FormSlot.h"

#include <gtest/gtest.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <thread>

namespace veloria {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The server's screen in device pixels. The expected picture is composed at the same size, so a
// grabbed pixel and its expected pixel share one index.
constexpr int Width = 640;
constexpr int Height = 480;

// A picture of noise, so that a pixel out of place shows.
PicturePtr noise(PictureKind kind, int width, int height, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels;
    // Unsigned arithmetic wraps at 32 bits, so one seed gives the same picture on every run.
    std::uint32_t state = seed;
    for (int i = 0; i < width * height; ++i) {
        state = state * 1664525u + 1013904223u;
        // An icon pixel is clear when the top three bits are all zero, about one in eight, so what
        // lies behind must show through. A bitmap has no clear pixels.
        const bool clear = kind == PictureKind::Icon && (state >> 29) == 0;
        pixels.push_back(clear ? 0 : 0xFF000000 | (state >> 8));
    }
    return Picture::make(kind, width, height, 24, std::move(pixels));
}

// A full-screen form of sprites: one cut by each edge, a 48x48 icon at 32x32, a stretched icon.
class PictureForm : public Form {
public:
    explicit PictureForm(Application& app)
        : Form(app, "PictureForm",
               {.caption = "PictureForm", .style = WindowStyle::Borderless, .scaleMode = ScaleMode::Pixels}) {
    }
    void OnLoad() override {
        // The form covers the whole screen, because the comparison looks at every pixel of the
        // screen and not just at the sprites.
        move(0, 0, app().platform().screenWidthTwips(), app().platform().screenHeightTwips());
        // The picture is 40x30, so 20 of its columns and 20 of its rows lie beyond the right and
        // bottom edges.
        edge.setLeft(ScaleWidth() - 20);
        edge.setTop(ScaleHeight() - 10);
    }

    ImageControl strip{
        *this, "strip", {-7, 150, 0, 0, true}, Stretch::No, noise(PictureKind::Bitmap, 200, 60, 1)};
    // The fractional left lies between two pixel columns, so the window has to land on the same
    // column as the compositor.
    ImageControl icon{
        *this, "icon", {50.4f, 100, 0, 0, true}, Stretch::No, noise(PictureKind::Icon, 48, 48, 2)};
    ImageControl stretched{
        *this, "stretched", {60, 120, 42, 42, true}, Stretch::Yes, noise(PictureKind::Icon, 48, 48, 3)};
    ImageControl edge{*this, "edge", {0, 0, 0, 0, true}, Stretch::No, noise(PictureKind::Bitmap, 40, 30, 4)};
};

// A private X server and the program's platform on it, at the given scale.
class XcbWindowTest : public ::testing::Test {
protected:
    // Each step depends on the one before: the resources need a running server, and both the
    // resources and DISPLAY must be in place before the platform is made.
    void start(int scale, const std::vector<std::string>& serverArguments = {}) {
        session = std::make_unique<e2e::XSession>(Width, Height, serverArguments);
        if (scale != 1) {
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before xrdb reads it. Scale 2 writes 192.
            std::ofstream(session->folder() / "resources") << "Xft.dpi: " << 96 * scale << "\n";
            session->run("xrdb -merge " + (session->folder() / "resources").string());
        }
        // The platform is given no display name, so this variable is what leads it to the private
        // server.
        setenv("DISPLAY", session->display().c_str(), 1);
        platform = std::make_unique<DesktopPlatform>("TestXcbWindow", std::vector<std::string>{});
        app = std::make_unique<Application>(*platform);
    }

    // Runs the event loop for a while, as the program does.
    void pump(std::chrono::milliseconds duration) {
        const auto end = Clock::now() + duration;
        while (Clock::now() < end) {
            app->DoEvents();
            // Each wait is given a time 10 ms ahead, so the loop comes back to check its own end
            // even when no input arrives.
            platform->waitForInput(*app, app->now() + 10);
        }
    }

    // Runs the loop until the screen shows the form as the compositor renders it; the pixels that differ.
    std::size_t differencesAfterPainting(const Form& form, int scale, const std::string& shotName) {
        std::vector<std::uint32_t> expected(static_cast<std::size_t>(Width * Height));
        // The expected picture is composed straight into memory in device pixels, with no X server
        // involved.
        Compositor(form, scale).compose({0, 0, Width, Height}, expected.data(), Width);
        // Starts with every pixel counted as different, 640 * 480 = 307200, so a run in which no
        // grab succeeds cannot pass as a match.
        std::size_t differences = expected.size();
        const auto end = Clock::now() + 5s;
        while (differences > 0 && Clock::now() < end) {
            pump(20ms);
            const e2e::Screenshot shot =
                session->grabScreen(std::filesystem::path(VELORIA_SCREENSHOTS) / "xcb-window" / shotName);
            if (shot.isEmpty())
                continue;
            // Counted afresh for each grab, since an early one may catch the window before it has
            // painted. The mask drops the alpha byte, which a grabbed pixel does not have.
            differences = 0;
            for (std::size_t i = 0; i < expected.size(); ++i)
                differences += shot.pixels[i] != (expected[i] & 0xFFFFFF);
        }
        return differences;
    }

    // Members are destroyed in reverse order: the application, then the platform, then the
    // session, so the server outlives the connection to it.
    std::unique_ptr<e2e::XSession> session;
    std::unique_ptr<DesktopPlatform> platform;
    std::unique_ptr<Application> app;
};

struct PaintCase {
    const char* name;
    int scale;
    // Added to the end of the Xvfb command line.
    std::vector<std::string> serverArguments;
};

// GoogleTest finds this by its name and prints the case's name when a test fails.
void PrintTo(const PaintCase& c, std::ostream* out) {
    *out << c.name;
}
// The result becomes part of the test's name, so a case name may hold only letters, digits and
// underscores.
std::string nameOf(const ::testing::TestParamInfo<PaintCase>& c) {
    return c.param.name;
}

class XcbPaintTest : public XcbWindowTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(XcbPaintTest, TheScreenShowsExactlyWhatTheDrawListHoldsAfterEveryChange) {
    const PaintCase& c = GetParam();
    start(c.scale, c.serverArguments);
    // The slot is a local, so the form goes before the application and the platform that it refers
    // to.
    FormSlot<PictureForm> form{*app, [this] { return std::make_unique<PictureForm>(*app); }};
    form->showModeless();
    EXPECT_EQ(differencesAfterPainting(*form, c.scale, std::string(c.name) + "-first.png"), 0u);

    // Moves, a hidden sprite and a picture change: each old place must go back to what lies behind it.
    form->icon.setLeft(300.6f);
    // The left edge still cuts the strip, but now hides 3 columns instead of 7, so the visible
    // part shifts.
    form->strip.setLeft(-3);
    form->stretched.setVisible(false);
    // A solid bitmap gives way to an icon with clear pixels, so places that were covered must now
    // show what is behind them.
    form->edge.setPicture(noise(PictureKind::Icon, 32, 32, 5));
    EXPECT_EQ(differencesAfterPainting(*form, c.scale, std::string(c.name) + "-changed.png"), 0u);
}

// Each case gets its own server. Without MIT-SHM the server offers no shared memory images, so the
// pixels have to travel inside ordinary requests.
INSTANTIATE_TEST_SUITE_P(Servers, XcbPaintTest,
                         ::testing::Values(PaintCase{"SharedMemory", 1, {}},
                                           PaintCase{"PlainRequests", 1, {"-extension", "MIT-SHM"}},
                                           PaintCase{"HighDensity", 2, {}}),
                         nameOf);

class XcbInputTest : public XcbWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(XcbInputTest, KeysMovesAndACloseRequestReachTheFormAndClicksDoNot) {
    const int scale = GetParam();
    start(scale);
    FormSlot<test::TickForm> form{*app, [this] { return std::make_unique<test::TickForm>(*app); }};
    form->showModeless();
    // The window must be up before xdotool sends its key, which goes to whatever has the focus.
    pump(300ms);
    session->run("xdotool key a");
    session->run("xdotool mousemove 401 303");
    session->run("xdotool click 1");
    pump(300ms);
    // An assertion that ends the test, because the next lines index the log up to entry 2.
    ASSERT_GE(form->log.size(), 3u);
    EXPECT_EQ(form->log[1].rfind("KeyDown ", 0), 0u) << form->log[1];
    // Odd coordinates make the division round down: at scale 2, 401,303 becomes 200,151.
    EXPECT_EQ(form->log[2], "MouseMove " + std::to_string(401 / scale) + "," + std::to_string(303 / scale))
        << "the move at the logical pixel that holds the device pixel";
    EXPECT_EQ(form->log.size(), 3u) << "a click is no event of the form";

    const auto window = session->run("xdotool search --onlyvisible --name TickForm");
    ASSERT_FALSE(window.empty());
    session->run(std::string(VELORIA_XCLIENT) + " close " + window);
    // The request arrives as an event, so the loop has to keep running for the form to unload.
    const auto end = Clock::now() + 3s;
    while (app->loadedFormCount() > 0 && Clock::now() < end)
        pump(20ms);
    EXPECT_EQ(app->loadedFormCount(), 0) << "the close request unloads a form that has no close handler";
}

INSTANTIATE_TEST_SUITE_P(Scales, XcbInputTest, ::testing::Values(1, 2));

// User and system time of this process with all its threads. Time spent asleep does not count, nor
// does that of Xvfb or xdotool, which are other processes.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(XcbWindowTest, TheLoopSleepsBetweenTicksAndInputWakesIt) {
    start(1);
    FormSlot<test::TickForm> form{*app, [this] { return std::make_unique<test::TickForm>(*app); }};
    form->showModeless();
    pump(200ms);

    const double cpuBefore = cpuSeconds();
    const Millis start = app->now();
    int passes = 0;
    while (app->now() - start < 1000) {
        app->DoEvents();
        app->waitForEvents();
        ++passes;
    }
    EXPECT_LT(cpuSeconds() - cpuBefore, 0.1) << "a second of two timers used the processor";
    EXPECT_LT(passes, 25) << "about one pass a tick, not a spin";
    // The measured second alone has room for 3 ticks of 300 ms and 3 or 4 of 250 ms.
    EXPECT_GE(form->ticks.size(), 6u) << "the ticks of 300 and 250 ms came";

    form->TimerA.setEnabled(false);
    form->TimerB.setEnabled(false);
    // The key comes from another thread because this one is blocked in the wait; the delay gives
    // it time to get there.
    std::thread presser([this] {
        std::this_thread::sleep_for(200ms);
        session->run("xdotool key b");
    });
    const auto waited = Clock::now();
    while (form->log.back().rfind("KeyDown ", 0) != 0 && Clock::now() - waited < 5s) {
        app->waitForEvents(); // no timer runs: only input ends this wait
        app->DoEvents();
    }
    // Joined before the test ends, since the thread uses the session and a std::thread destroyed
    // while joinable ends the program.
    presser.join();
    EXPECT_LT(Clock::now() - waited, 3s);
    EXPECT_EQ(form->log.back().rfind("KeyDown ", 0), 0u) << "the key woke the wait";
}

// Whether the pointer's shape on the display, as XFixes reports it, has any pixel that shows.
bool pointerShows(const std::string& display) {
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    // XFixes requires a client to state its version before any other request. The reply itself is
    // not needed, only freed.
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    xcb_xfixes_get_cursor_image_reply_t* image =
        xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr);
    bool shows = false;
    if (image) {
        const std::uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(image);
        // The pixels are ARGB, so a top byte of zero means fully transparent. With no reply the
        // loop is skipped and the answer is false.
        for (int i = 0; i < xcb_xfixes_get_cursor_image_cursor_image_length(image); ++i)
            shows |= (pixels[i] >> 24) != 0;
    }
    std::free(image);
    xcb_disconnect(c);
    return shows;
}

TEST_F(XcbWindowTest, ThePointerIsBlankOverTheSceneWhileTheCountIsNegative) {
    start(1);
    FormSlot<test::TickForm> form{*app, [this] { return std::make_unique<test::TickForm>(*app); }};
    form->showModeless();
    pump(200ms);
    ASSERT_TRUE(pointerShows(session->display())) << "the pointer shows at a count of 0";
    // showCursor returns the new count, which goes 0, -1, -2, -1, 0 in this test: two hides need
    // two shows before the pointer is back.
    EXPECT_EQ(platform->showCursor(false), -1);
    pump(100ms);
    EXPECT_FALSE(pointerShows(session->display()));
    EXPECT_EQ(platform->showCursor(false), -2);
    EXPECT_EQ(platform->showCursor(true), -1);
    pump(100ms);
    EXPECT_FALSE(pointerShows(session->display())) << "still negative";
    EXPECT_EQ(platform->showCursor(true), 0);
    pump(100ms);
    EXPECT_TRUE(pointerShows(session->display())) << "back at 0";
}

} // namespace
} // namespace veloria
