/*
 * Runs the program on Qt and the system clocks, starting Qt on the first call that needs the
 * screen, the cursor, a window or a wait. Polling alone never starts it. Events are handled inside
 * the poll and wait calls, so the caller keeps its own loop. Settings calls go straight to the
 * profile file and need no Qt.
 */
#include "platform/qt/QtPlatform.h"

#include "platform/posix/ProfileFile.h"
#include "platform/posix/SettingsLocation.h"
#include "platform/qt/QtDialogSetup.h"
#include "platform/qt/QtWindow.h"
#include "toolkit/Geometry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace veloria {

// Nothing is quoted, so "a b" and "c" join to the same line as "a", "b" and "c". Empty arguments
// at the front add no blank.
std::string joinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += argument;
    }
    return line;
}

QtPlatform::QtPlatform(std::string programPath, std::vector<std::string> arguments)
    : m_programPath(std::move(programPath)), m_start(std::chrono::steady_clock::now()),
      m_commandLine(joinArguments(arguments)) {
    // QApplication keeps using argc and argv, so both are members declared before m_qt and outlive
    // it.
    m_qtArgv[0] = m_programPath.data();
    m_random.reseed(seedClock());
}

void QtPlatform::ensureWindowSystem() {
    if (m_qt)
        return;
    m_qt = makeDialogApplication(m_qtArgc, m_qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The timer comes after the application, whose event handling it relies on, and is destroyed
    // before it.
    m_wake = std::make_unique<QTimer>();
    m_wake->setSingleShot(true);
    m_wake->setTimerType(Qt::PreciseTimer);
}

QtPlatform::~QtPlatform() = default;

Millis QtPlatform::now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
        .count();
}

std::uint64_t QtPlatform::seedClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

void QtPlatform::pollInput(Application&) {
    if (m_qt)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The deadline is a time on now()'s scale: at 1000, a deadline of 1250 sleeps at most 250 ms, and
// a past one gives 0.
void QtPlatform::waitForInput(Application&, std::optional<Millis> deadline) {
    ensureWindowSystem();
    if (deadline)
        m_wake->start(static_cast<int>(std::max<Millis>(0, *deadline - now())));
    // Sleeps in the window system's own wait until an event or the wake-up timer arrives.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // After an early event the timer would still be running and could cut a later wait short.
    m_wake->stop();
}

bool QtPlatform::isPreviousInstanceRunning() {
    return !m_lock.tryAcquire();
}

double QtPlatform::screenWidthTwips() {
    ensureWindowSystem();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * TwipsPerPixel : 0;
}

double QtPlatform::screenHeightTwips() {
    ensureWindowSystem();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() * TwipsPerPixel : 0;
}

// Calls are counted: two hides need two shows. Qt stacks override cursors, so one is set only on
// going from 0 to -1 and removed only on returning to 0.
int QtPlatform::showCursor(bool show) {
    ensureWindowSystem();
    m_cursorCount += show ? 1 : -1;
    const bool hide = m_cursorCount < 0;
    if (hide && !m_cursorHidden)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
    else if (!hide && m_cursorHidden)
        QGuiApplication::restoreOverrideCursor();
    m_cursorHidden = hide;
    return m_cursorCount;
}

void QtPlatform::endAtOnce() {
    // At once: no window's teardown, no pending event and no timer runs after this.
    std::_Exit(0);
}

std::int32_t QtPlatform::getPrivateProfileInt(std::string_view section, std::string_view key,
                                              std::int32_t defaultValue, std::string_view fileName) {
    return ProfileFile(settingsFilePath(fileName)).readInt(section, key, defaultValue);
}

bool QtPlatform::writePrivateProfileString(std::string_view section, std::string_view key,
                                           std::string_view value, std::string_view fileName) {
    return ProfileFile(settingsFilePath(fileName)).writeString(section, key, value);
}

std::unique_ptr<NativeWindow> QtPlatform::createWindow(Form& form) {
    ensureWindowSystem();
    return std::make_unique<QtWindow>(form);
}

} // namespace veloria
