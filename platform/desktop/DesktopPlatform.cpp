/*
 * Connects the toolkit to X, the dialog module and POSIX services. The constructor sets the clock
 * origin, the dialog loader and the random seed; no dialog backend exists until dialogs() first
 * runs the loader, for instance when a DialogWindow is first shown. From then on polling, waiting
 * and pointer hiding serve the backend as well as the X display. Deadlines arrive as milliseconds
 * since m_start and become steady clock moments again before a wait.
 */
#include "platform/desktop/DesktopPlatform.h"

#include "platform/desktop/DialogModule.h"
#include "platform/desktop/DialogWindow.h"
#include "platform/posix/ProfileFile.h"
#include "platform/posix/SettingsLocation.h"
#include "toolkit/Form.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace veloria {

namespace {

std::string programName(const std::string& programPath) {
    // A path that ends in a slash has no file name and takes the fallback.
    const std::string name = std::filesystem::path(programPath).filename().string();
    return name.empty() ? "veloria.scr" : name;
}

// Sleeps until `until` with no window system to wait on.
void sleepUntil(std::optional<XDisplay::Clock::time_point> until) {
    // Without a deadline the sleep is capped at a day. A signal can end nanosleep early and
    // nothing here resumes it, so callers must check the time again.
    const auto left = until ? *until - XDisplay::Clock::now() : std::chrono::hours(24);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    if (ns <= 0)
        return;
    // The nanosecond part must stay below one second: 1,500,000,000 ns becomes 1 s and 500,000,000
    // ns.
    const timespec pause{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    nanosleep(&pause, nullptr);
}

} // namespace

std::string joinArguments(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty())
            line += ' ';
        line += argument;
    }
    return line;
}

// m_display is named from the member m_programPath, not the moved-from parameter, so m_programPath
// must stay declared before it.
DesktopPlatform::DesktopPlatform(std::string programPath, std::vector<std::string> arguments,
                                 DialogBackendLoader loadDialogs)
    : m_start(std::chrono::steady_clock::now()), m_programPath(std::move(programPath)),
      m_commandLine(joinArguments(arguments)), m_display(programName(m_programPath)),
      m_loadDialogs(std::move(loadDialogs)) {
    if (!m_loadDialogs) {
        m_loadDialogs = [this] {
            // Qt would abort without a display; the program says so in one line instead.
            m_display.open();
            return loadDialogModule(programName(m_programPath), m_programPath);
        };
    }
    m_random.reseed(seedClock());
}

DesktopPlatform::~DesktopPlatform() = default;

Millis DesktopPlatform::now() {
    // Truncated, not rounded: 16.9 ms after m_start still reads 16.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
        .count();
}

std::uint64_t DesktopPlatform::seedClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

DialogBackend& DesktopPlatform::dialogs() {
    if (!m_dialogs)
        m_dialogs = m_loadDialogs();
    return *m_dialogs;
}

void DesktopPlatform::pollInput(Application& app) {
    if (m_dialogs)
        m_dialogs->pollInput(app);
    m_display.dispatchEvents();
}

void DesktopPlatform::waitForInput(Application& app, std::optional<Millis> deadline) {
    std::optional<XDisplay::Clock::time_point> until;
    if (deadline)
        until = m_start + std::chrono::milliseconds(*deadline);
    // Events already pending are handed on and end the call without a sleep, whatever the
    // deadline.
    if (m_display.hasPendingEvents()) {
        m_display.dispatchEvents();
        return;
    }
    if (m_dialogs) {
        std::optional<Millis> timeout;
        if (until) // rounded up, so that the wait never ends before the deadline
            timeout = std::chrono::ceil<std::chrono::milliseconds>(*until - XDisplay::Clock::now()).count();
        // The X descriptor is watched too, so input for the scene's window also ends a wait inside
        // the dialog backend.
        m_dialogs->waitForInput(app, timeout, m_display.fd());
    } else if (m_display.isOpen()) {
        m_display.wait(until);
    } else {
        sleepUntil(until);
    }
    m_display.dispatchEvents();
}

bool DesktopPlatform::isPreviousInstanceRunning() {
    // Asking also takes the lock: once a call has acquired it, later calls answer false at once.
    return !m_lock.tryAcquire();
}

double DesktopPlatform::screenWidthTwips() {
    return m_display.screenWidth() * TwipsPerPixel;
}

double DesktopPlatform::screenHeightTwips() {
    return m_display.screenHeight() * TwipsPerPixel;
}

int DesktopPlatform::showCursor(bool show) {
    m_cursorCount += show ? 1 : -1;
    // Hides and shows must balance: after two hides the count is -2, and the pointer returns only
    // when two shows bring it to 0.
    const bool hidden = m_cursorCount < 0;
    m_display.setCursorHidden(hidden);
    if (m_dialogs)
        m_dialogs->setCursorHidden(hidden);
    return m_cursorCount;
}

void DesktopPlatform::endAtOnce() {
    // At once: no window's teardown, no pending event and no timer runs after this. What the server still has
    // to hear (the pointer shown again, the grabs given up) goes out first.
    m_display.finish();
    std::_Exit(0);
}

std::int32_t DesktopPlatform::getPrivateProfileInt(std::string_view section, std::string_view key,
                                                   std::int32_t defaultValue, std::string_view fileName) {
    return ProfileFile(settingsFilePath(fileName)).readInt(section, key, defaultValue);
}

bool DesktopPlatform::writePrivateProfileString(std::string_view section, std::string_view key,
                                                std::string_view value, std::string_view fileName) {
    return ProfileFile(settingsFilePath(fileName)).writeString(section, key, value);
}

std::unique_ptr<NativeWindow> DesktopPlatform::createWindow(Form& form) {
    if (form.design().style == WindowStyle::Borderless)
        return m_display.createSceneWindow(form);
    return std::make_unique<DialogWindow>(
        form,
        [this]() -> DialogBackend& {
            // The pointer may have been hidden before the backend was loaded, when showCursor had
            // no backend to tell.
            DialogBackend& backend = dialogs();
            backend.setCursorHidden(m_cursorCount < 0);
            return backend;
        },
        [this] { return m_display.dialogFrame(); });
}

} // namespace veloria
