/*
 * Builds a form's Qt window and carries traffic between it and the toolkit. The form's design
 * supplies caption and colours, and the toolkit then drives geometry, visibility and repainting
 * through QtWindow. In the other direction FormWidget turns Qt's key, mouse and close events into
 * the toolkit's values and posts them to the form's Application instead of acting on them itself.
 * Both classes hold the form by reference, so it must outlive them.
 */
#include "platform/qt/QtWindow.h"

#include "platform/qt/PictureImage.h"
#include "platform/qt/X11WindowState.h"
#include "toolkit/Application.h"
#include "toolkit/CheckBox.h"
#include "toolkit/Form.h"
#include "toolkit/ImageControl.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace veloria {

namespace {

// The program's one kind of Qt window: a fixed dialog with a title bar and a close box. (The scene's
// borderless window lives on X directly.)
constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

// The bits add up: Shift with Alt gives 1 + 4 = 5. Other modifiers, such as the keypad's, are left
// out.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= 1;
    if (modifiers & Qt::ControlModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return static_cast<std::int16_t>(state);
}

std::int16_t buttonState(Qt::MouseButtons buttons) {
    int state = 0;
    if (buttons & Qt::LeftButton)
        state |= 1;
    if (buttons & Qt::RightButton)
        state |= 2;
    if (buttons & Qt::MiddleButton)
        state |= 4;
    return static_cast<std::int16_t>(state);
}

// fromRgba keeps the alpha in the top byte, which QColor's plain constructor from an RGB value
// drops.
QColor colourOf(std::uint32_t argb) {
    return QColor::fromRgba(argb);
}

} // namespace

FormWidget::FormWidget(Form& form) : QWidget(nullptr, DialogFlags), m_form(form) {
    setWindowTitle(QString::fromStdString(form.design().caption));
    if (form.Icon())
        setWindowIcon(QIcon(QPixmap::fromImage(toQImage(*form.Icon()))));
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colourOf(form.design().background));
    palette.setColor(QPalette::Button, colourOf(form.design().background));
    setPalette(palette);
    // Qt fills the widget with the palette's Window colour before paintEvent runs, so paintEvent
    // has only the images to draw.
    setAutoFillBackground(true);
}

void FormWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    for (const ImageControl* image : m_form.images()) {
        if (!image->isDrawn())
            continue;
        const PixelRect r = image->pixelRect();
        const QRect target(r.left, r.top, r.width, r.height);
        if (target.intersects(area))
            painter.drawImage(target, toQImage(*image->Picture()));
    }
}

void FormWidget::keyPressEvent(QKeyEvent* event) {
    // The mask keeps the code non-negative in 16 signed bits: 0xFF1B, for one, is posted as
    // 0x7F1B. A key reaches this handler only when the child widget with the focus has ignored it.
    m_form.app().postKeyDown(m_form, static_cast<std::int16_t>(event->nativeVirtualKey() & 0x7FFF),
                             shiftState(event->modifiers()));
    event->accept();
}

void FormWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    m_form.app().postMouseMove(m_form, buttonState(event->buttons()), shiftState(event->modifiers()),
                               static_cast<float>(std::floor(at.x())),
                               static_cast<float>(std::floor(at.y())));
}

// An accepted close event would make Qt hide the window at once, before the toolkit has had its
// say.
void FormWidget::closeEvent(QCloseEvent* event) {
    // The toolkit decides: it unloads the form, which deletes this widget.
    event->ignore();
    m_form.app().postClose(m_form);
}

// The form's widget must exist before createControls runs, since it becomes the parent of the
// control widgets.
QtWindow::QtWindow(Form& form) : m_form(form), m_widget(std::make_unique<FormWidget>(form)) {
    createControls();
}

// Deleting m_widget also deletes the control widgets, which are its Qt children; m_controls holds
// plain pointers and frees nothing.
QtWindow::~QtWindow() = default;

void QtWindow::setGeometry(double outerLeft, double outerTop, double innerWidth, double innerHeight) {
    const QSize inner(twipsToPixels(innerWidth), twipsToPixels(innerHeight));
    m_widget->setFixedSize(inner);
    // For a top-level widget move() places the frame's corner, while setFixedSize() counts without
    // the frame, which matches the outer position and inner size passed in.
    m_widget->move(twipsToPixels(outerLeft), twipsToPixels(outerTop));
}

// The frame's share is the difference of the two rectangles: 410 pixels outside and 400 inside
// give 10 * TwipsPerPixel. Where Qt knows of no frame they are equal and the result is zero.
TwipsSize QtWindow::frameSize() const {
    const QRect frame = m_widget->frameGeometry();
    const QRect inner = m_widget->geometry();
    return {(frame.width() - inner.width()) * TwipsPerPixel,
            (frame.height() - inner.height()) * TwipsPerPixel};
}

void QtWindow::setVisible(bool visible) {
    // Neither window belongs in the task bar: the scene covers it and the dialog is the saver's settings.
    if (visible && !m_widget->isVisible())
        keepOutOfTaskBar(*m_widget);
    m_widget->setVisible(visible);
    if (visible) {
        m_widget->raise();
        m_widget->activateWindow();
    }
}

// update() only schedules the repaint, so several calls in a row can end in one paintEvent.
void QtWindow::invalidate(const PixelRect& area) {
    m_widget->update(area.left, area.top, area.width, area.height);
}

} // namespace veloria
