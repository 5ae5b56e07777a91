#include "platform/qt/QtDialogBackend.h"

#include "platform/qt/QtWindow.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>

namespace veloria {

QtDialogBackend::QtDialogBackend(std::string programPath) : m_programPath(std::move(programPath)) {
    m_qtArgv[0] = m_programPath.data();
}

QtDialogBackend::~QtDialogBackend() = default;

void QtDialogBackend::ensureWindowSystem() {
    if (m_qt)
        return;
    m_qt = std::make_unique<QApplication>(m_qtArgc, m_qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    // Where the dialog's Japanese fonts are missing, the IPA fonts stand in.
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
    m_wake = std::make_unique<QTimer>();
    m_wake->setSingleShot(true);
    m_wake->setTimerType(Qt::PreciseTimer);
}

std::unique_ptr<NativeWindow> QtDialogBackend::createWindow(Form& form) {
    ensureWindowSystem();
    applyCursor();
    return std::make_unique<QtWindow>(form);
}

void QtDialogBackend::pollInput(Application&) {
    if (m_qt)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtDialogBackend::watch(int fd) {
    if (m_watch && m_watch->socket() == fd)
        return;
    m_watch.reset();
    if (fd < 0)
        return;
    // It only has to wake the wait; whoever owns the descriptor reads it.
    m_watch = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
}

void QtDialogBackend::waitForInput(Application&, std::optional<Millis> timeout, int watchFd) {
    ensureWindowSystem();
    watch(watchFd);
    if (timeout)
        m_wake->start(static_cast<int>(std::max<Millis>(0, *timeout)));
    // Sleeps in the window system's own wait until an event, the descriptor or the wake-up timer arrives.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    m_wake->stop();
}

void QtDialogBackend::setCursorHidden(bool hidden) {
    m_cursorWanted = hidden;
    applyCursor();
}

void QtDialogBackend::applyCursor() {
    if (!m_qt || m_cursorWanted == m_cursorHidden)
        return;
    if (m_cursorWanted)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else
        QGuiApplication::restoreOverrideCursor();
    m_cursorHidden = m_cursorWanted;
}

} // namespace veloria
