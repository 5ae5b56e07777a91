// The settings dialog as real Qt widgets on Qt's offscreen window system: layout, fonts, focus and keys.
#include "platform/qt/QtWindow.h"
#include "shell/SaverProgram.h"
#include "tests/support/QtTestPlatform.h"
#include "tests/support/TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace veloria {
namespace {

// Shows the real settings form before each test. The members build on one another in order: app
// takes platform and program takes app, so they must keep this sequence, which also destroys them
// in reverse. The window pointer is borrowed from the form and is of use only while the form is
// loaded.
class QtDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the form is shown, since its controls start from these values: the hidden
        // labels read "1", and Check2 starts checked, which is why a single Space later unchecks
        // it.
        program.settings = {1, 1, 1};
        program.Form2->showModeless();
        // The cast is unchecked and holds because the application was built on the Qt test
        // platform.
        window = static_cast<QtWindow*>(program.Form2->nativeWindow());
    }
    Form2& form() { return program.Form2.get(); }
    QWidget* widgetOf(const Control& control) const { return window->widgetOf(control); }
    // Asks the window and not the application: a window remembers which child has its focus even
    // when the window system has not made it active.
    QWidget* focused() const { return window->widget()->focusWidget(); }
    // A key as the window system hands it over: to the widget that has the focus, pressed and released.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The target is chosen once, so the release goes to the widget that got the press even if
        // the press moved the focus, as Tab does. Both events are delivered at once; DoEvents then
        // runs whatever they queued, so a test can check the result right after press returns.
        QWidget* target = focused() ? focused() : window->widget();
        QKeyEvent down(QEvent::KeyPress, key, modifiers);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
        app.DoEvents();
    }

    // Static, so one folder serves all tests of this fixture and exists before any platform is
    // given its path. A settings file written by one test would still be there for the next.
    static inline test::TempFolder s_config{"veloria-qt-dialog"};
    test::QtTestPlatform platform{s_config.path()};
    Application app{platform};
    SaverProgram program{app};
    QtWindow* window = nullptr;
};

// Accepts just the three kinds of widget the form uses: check boxes and push buttons through their
// common base, labels, and otherwise a group box, whose caption is its title. The last cast is not
// tested, so a new kind of control needs its own branch here.
QString textOf(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return qobject_cast<const QGroupBox*>(widget)->title();
}

// Where the style draws a button's or a check box's caption.
QRect captionArea(const QWidget* widget) {
    QStyleOptionButton option;
    option.initFrom(widget);
    option.text = textOf(widget);
    // Whatever is not a check box is taken for a push button, so callers must pass one of these
    // two.
    const bool isBox = qobject_cast<const QCheckBox*>(widget) != nullptr;
    // Some styles reserve a margin around an auto-default button. Without this flag the area could
    // come out larger than the one the button really paints its caption in.
    if (!isBox && static_cast<const QPushButton*>(widget)->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return widget->style()->subElementRect(
        isBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, widget);
}

// One expected control. The pixel rectangle is relative to the parent: Check1 at 16,16 inside
// Frame1 at 32,16 stands at 48,32 in the window.
struct Placement {
    const char* name;
    const char* parent; // the frame, or nullptr for the window itself
    QRect pixels;
    const char* caption;
    bool visible;
};

// At 96 dots per inch a pixel is 15 twips (1440 / 96), so the frame's left edge of 32 pixels is
// 480 twips. The rows must follow the order of form().controls(), because the loop pairs them by
// index.
TEST_F(QtDialogTest, EachControlStandsWhereItsTwipsPutItWithItsCaption) {
    const Placement placements[] = {
        {"Frame1", nullptr, {32, 16, 161, 97}, "Option", true},
        {"Check1", "Frame1", {16, 16, 81, 25}, "Veloria", true},
        {"Check2", "Frame1", {40, 40, 113, 25}, "ﾜﾝﾋﾟｰｽの水着", true},
        {"Check3", "Frame1", {64, 64, 89, 25}, "ﾋﾞｷﾆの水着", true},
        {"Command1", nullptr, {232, 72, 65, 20}, "OK", true},
        {"Command2", nullptr, {232, 104, 65, 20}, "ｷｬﾝｾﾙ", true},
        {"Label1", nullptr, {216, 72, 17, 17}, "1", false},
        {"label2", nullptr, {216, 88, 17, 17}, "1", false},
        {"Label3", nullptr, {208, 120, 17, 17}, "1", false},
    };
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(form().controls().size(), std::size(placements));
    for (std::size_t i = 0; i < std::size(placements); ++i) {
        const Placement& p = placements[i];
        const Control& control = *form().controls()[i];
        ASSERT_EQ(control.name(), p.name);
        const QWidget* widget = widgetOf(control);
        ASSERT_NE(widget, nullptr) << p.name;
        EXPECT_EQ(widget->geometry(), p.pixels) << p.name;
        // Frame1 is the first control and the only container, so any named parent means
        // controls()[0].
        const QWidget* parent = p.parent ? widgetOf(*form().controls()[0]) : window->widget();
        EXPECT_EQ(widget->parentWidget(), parent) << p.name;
        EXPECT_EQ(textOf(widget), QString::fromUtf8(p.caption)) << p.name;
        // Tests the control's own visibility up to the window, which does not depend on the window
        // really being on a screen.
        EXPECT_EQ(widget->isVisibleTo(window->widget()), p.visible) << p.name;
    }
    QWidget* top = window->widget();
    EXPECT_EQ(top->size(), QSize(306, 170));
    EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "not resizable";
    EXPECT_EQ(top->windowTitle(), QString::fromUtf8("Veloriaｾｰﾊﾞｰの設定画面"));
    EXPECT_FALSE(top->windowIcon().isNull());
    const Qt::WindowFlags flags = top->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(QtDialogTest, FontsAreSizedAt96DotsPerInchAndEveryCaptionFitsWithAllItsCharacters) {
    const QStringList installed = QFontDatabase::families();
    for (const Control* control : form().controls()) {
        const QWidget* widget = widgetOf(*control);
        const bool isFrame = control->kind() == Control::Kind::Frame;
        const QFont font = widget->font();
        EXPECT_EQ(font.pixelSize(), isFrame ? 13 : 12) << control->name() << ": 9.75 pt or 9 pt at 96 dpi";
        EXPECT_EQ(font.bold(), isFrame) << control->name();
        const QString named = QString::fromStdString(control->font().family);
        const QString standIn = isFrame ? "IPAPMincho" : "IPAPGothic";
        // QFont holds what was asked for, QFontInfo what the system matched. Comparing both
        // catches a silent substitution of family or size.
        const QFontInfo used(font);
        EXPECT_EQ(used.family(), installed.contains(named) ? named : standIn) << control->name();
        EXPECT_EQ(used.pixelSize(), font.pixelSize()) << control->name();

        const QString caption = textOf(widget);
        const QFontMetrics metrics(font);
        // Goes by whole code points, so a character stored as two UTF-16 units would be looked up
        // once and correctly.
        for (const char32_t c : caption.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(c)) << control->name() << ": U+" << std::hex << unsigned(c);
        // Check boxes and buttons lose room to the indicator or the border, so their captions are
        // measured against the area the style leaves. For the frame and labels the widget's width
        // is the limit.
        if (control->kind() == Control::Kind::CheckBox || control->kind() == Control::Kind::CommandButton) {
            const QRect area = captionArea(widget);
            EXPECT_GE(area.width(), metrics.horizontalAdvance(caption)) << control->name() << " cut";
            EXPECT_GE(area.height(), metrics.height()) << control->name() << " cut";
        } else {
            EXPECT_LE(metrics.horizontalAdvance(caption), widget->width()) << control->name() << " cut";
        }
    }
}

TEST_F(QtDialogTest, TheBackgroundIsLightGreyAndTheHiddenLabelsShowNothing) {
    const QImage shot = window->widget()->grab().toImage();
    const QColor grey(192, 192, 192);
    EXPECT_EQ(shot.pixelColor(4, 4), grey);
    EXPECT_EQ(shot.pixelColor(300, 160), grey);
    // The labels' rectangles touch the OK button's left edge; the button's own pixels do not count.
    const auto underAShownControl = [&](int x, int y) {
        // Only direct children of the window are considered, because their geometry is in the same
        // coordinates as the picture. Hidden controls are skipped, so a label cannot excuse its
        // own pixels.
        for (const Control* control : form().controls()) {
            const QWidget* widget = widgetOf(*control);
            if (widget->isVisibleTo(window->widget()) && widget->parentWidget() == window->widget() &&
                widget->geometry().contains(x, y))
                return true;
        }
        return false;
    };
    for (const Label* label : {&form().Label1, &form().label2, &form().Label3}) {
        // Label1 covers columns 216 to 232 and the OK button starts at column 232, so they share
        // one column. QRect's right and bottom are inclusive, hence the <= in the loops.
        const QRect area = widgetOf(*label)->geometry();
        int notGrey = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                notGrey += !underAShownControl(x, y) && shot.pixelColor(x, y) != grey;
        EXPECT_EQ(notGrey, 0) << label->name();
    }
}

// The frame takes no focus and is absent from the order. Two full rounds forward end on OK again,
// which is where the backward loop has to start.
TEST_F(QtDialogTest, TabGoesOkCancelAndTheBoxesRoundAndShiftTabBack) {
    const std::vector<QWidget*> order{widgetOf(form().Command1), widgetOf(form().Command2),
                                      widgetOf(form().Check1), widgetOf(form().Check2),
                                      widgetOf(form().Check3)};
    EXPECT_EQ(focused(), order[0]) << "OK has the focus at open";
    for (std::size_t step = 1; step <= 2 * order.size(); ++step) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), order[step % order.size()]) << "Tab " << step;
    }
    for (std::size_t step = 1; step <= 2 * order.size(); ++step) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with the Shift modifier still
        // set.
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        // Counting down from 10 keeps the unsigned index from going below zero: step 1 gives 9 % 5
        // = 4, the last box, and step 10 gives 0, OK.
        EXPECT_EQ(focused(), order[(2 * order.size() - step) % order.size()]) << "Shift+Tab " << step;
    }
}

TEST_F(QtDialogTest, SpaceClicksTheFocusedControlEnterOnlyAFocusedButtonAndEscNothing) {
    press(Qt::Key_Escape);
    EXPECT_EQ(app.loadedFormCount(), 1) << "Esc closes nothing";
    // Three Tabs lead from OK over Cancel and Check1 to Check2.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), widgetOf(form().Check2));
    // One Space has to change three things together: the toolkit's value, the hidden label that
    // goes from "1" to "-1", and the check mark in the Qt widget.
    press(Qt::Key_Space);
    EXPECT_EQ(form().Check2.Value(), CheckBox::Unchecked);
    EXPECT_EQ(form().label2.Caption(), "-1");
    EXPECT_FALSE(static_cast<QCheckBox*>(widgetOf(form().Check2))->isChecked());
    press(Qt::Key_Return);
    EXPECT_EQ(form().Check2.Value(), CheckBox::Unchecked) << "Enter does not click a box";
    EXPECT_EQ(app.loadedFormCount(), 1) << "Enter has no meaning for the whole dialog";

    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), widgetOf(form().Command2));
    // Cancel unloads the form, so from here on just app and platform are asked, not the window or
    // its widgets.
    press(Qt::Key_Return);
    EXPECT_EQ(app.loadedFormCount(), 0) << "Enter presses the focused Cancel";
    EXPECT_FALSE(std::filesystem::exists(platform.settingsFile())) << "Cancel wrote";
}

} // namespace
} // namespace veloria
