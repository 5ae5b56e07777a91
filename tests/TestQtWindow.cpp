// The real Qt windows on Qt's offscreen window system: painting, input and widgets reach the toolkit.
#include "platform/qt/QtWindow.h"
#include "tests/support/QtTestPlatform.h"
#include "tests/support/TestPlatform.h"
#include "tests/support/TickForm.h"
#include "toolkit/FormSlot.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace veloria {
namespace {

// Builds a square picture of one colour with a different top-left pixel, which lets a test tell
// where that corner ends up. Colours are 0xAARRGGBB, so 0 is fully transparent while 0xFF000000 is
// opaque black.
PicturePtr filled(PictureKind kind, int size, std::uint32_t colour, std::uint32_t corner) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size), colour);
    pixels[0] = corner;
    return Picture::make(kind, size, size, 8, std::move(pixels));
}

// Processor time of the whole process, user and system together, added in microseconds and
// returned in seconds. Time spent asleep does not count, which is what the waiting test depends
// on.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1'000'000L +
                        usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
    return static_cast<double>(micros) / 1e6;
}

// Shows a TickForm in a real Qt window for each test. The form is declared after app, which its
// factory uses, so it is also destroyed first.
class QtWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        form->showModeless();
        window = static_cast<QtWindow*>(form->nativeWindow());
    }
    QImage screen() { return window->widget()->grab().toImage(); }

    test::QtTestPlatform platform;
    Application app{platform};
    // Qt holds the program's dialogs: a fixed dialog of pixels, with images, a box and a button.
    FormSlot<test::TickForm> form{
        app, [this] { return std::make_unique<test::TickForm>(app, WindowStyle::FixedDialog); }};
    QtWindow* window = nullptr;
};

// The 16-pixel bitmap is stretched to 50x40, by 3.125 across and 2.5 down. Point 101,130 therefore
// falls on source pixel 0,12, which is red, and 100,100 on the black corner. The icon is added
// after the sprite and lies in front; at its transparent corner, 110,110, the bitmap's pixel 3,4
// shows through in red.
TEST_F(QtWindowTest, PaintsImagesBackToFrontWithIconsThroughTheirMask) {
    test::TickForm& f = form.get();
    f.Sprite.setPicture(filled(PictureKind::Bitmap, 16, 0xFFFF0000, 0xFF000000)); // 50x40 at 100,100
    ImageControl icon(f, "Icon", {110, 110, 32, 32, true}, Stretch::No,
                      filled(PictureKind::Icon, 32, 0xFF00FF00, 0));
    app.DoEvents();
    const QImage shot = screen();
    EXPECT_EQ(shot.pixel(50, 50), qRgb(0, 0, 0)) << "bare background is black";
    EXPECT_EQ(shot.pixel(101, 130), qRgb(255, 0, 0)) << "the bitmap, stretched";
    EXPECT_EQ(shot.pixel(100, 100), qRgb(0, 0, 0)) << "a bitmap's black pixel is drawn";
    EXPECT_EQ(shot.pixel(120, 120), qRgb(0, 255, 0)) << "the icon in front";
    EXPECT_EQ(shot.pixel(110, 110), qRgb(255, 0, 0)) << "through the icon's transparent pixel";
}

TEST_F(QtWindowTest, KeysMovesClicksAndCloseReachTheToolkit) {
    test::TickForm& f = form.get();
    QWidget* widget = window->widget();
    // The log expects 97, which is the native key 0x61 given here; Qt::Key_A itself is 65.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 0x61, 0);
    QCoreApplication::sendEvent(widget, &key);
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 200), QPointF(300, 200), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    auto* box = static_cast<QCheckBox*>(window->widgetOf(f.Check1));
    // QCheckBox would normally flip at once. Here the widget keeps showing the toolkit's value
    // until DoEvents below handles the click, logs "Check1 0" and clears the mark.
    box->click();
    EXPECT_EQ(f.Check1.Value(), CheckBox::Checked) << "the toolkit owns the state until it handles the click";
    EXPECT_TRUE(box->isChecked());
    static_cast<QPushButton*>(window->widgetOf(f.Command1))->click();
    app.DoEvents();
    EXPECT_EQ(f.log, (std::vector<std::string>{"OnLoad", "KeyDown 97", "MouseMove 300,200", "Check1 0",
                                               "Command1"}));
    EXPECT_FALSE(box->isChecked());

    f.Check1.setValue(CheckBox::Checked);
    EXPECT_TRUE(box->isChecked()) << "a change from code shows in the widget";

    widget->close();
    EXPECT_EQ(app.DoEvents(), 0) << "the close box unloads the form";
}

// Measures elapsed and processor time together: a wait that polled would end on time as well, but
// would use the processor or wake far more often.
TEST_F(QtWindowTest, WaitingSleepsUntilTheTimeoutOrTheWatchedDescriptor) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(300);
    const double cpuBefore = cpuSeconds();
    int wakeUps = 0;
    while (Clock::now() < end) {
        // The wait may return early, so the remaining time is worked out afresh on each pass.
        // Rounding up matters: 0.4 ms left becomes 1 ms, where rounding down would give 0 and spin
        // until the end.
        platform.backend.waitForInput(
            app, std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count(), -1);
        ++wakeUps;
    }
    EXPECT_LT(cpuSeconds() - cpuBefore, 0.1) << "300 ms of waiting used the processor";
    EXPECT_LT(wakeUps, 20);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000)) << "the timeout wakes the wait";

    // The X connection of the scene is watched this way while Qt waits: what arrives on it wakes Qt.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The delay gives the main thread time to be inside the wait before the byte arrives. With a
    // 5000 ms timeout, a return within 2000 ms can only come from the descriptor.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(write(fds[1], "x", 1), 1);
    });
    const auto watched = Clock::now();
    platform.backend.waitForInput(app, 5000, fds[0]);
    EXPECT_LT(Clock::now() - watched, std::chrono::milliseconds(2000)) << "the descriptor woke the wait";
    // The join has to precede the closes because the thread still uses fds[1], and destroying a
    // thread that was not joined would end the program.
    writer.join();
    close(fds[0]);
    close(fds[1]);
}

} // namespace
} // namespace veloria
