#pragma once

#include "platform/posix/InstanceLock.h"
#include "toolkit/Platform.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace veloria {

// The real platform: Qt 6 Widgets for windows, input and painting; POSIX for the settings file, the
// instance lock and the clock.
class QtPlatform : public Platform {
public:
    // programPath: the program's own path; arguments: the arguments after it. Qt sees none of them.
    QtPlatform(std::string programPath, std::vector<std::string> arguments);
    ~QtPlatform() override;

    Millis now() override;
    std::uint64_t seedClock() override;
    RandomSource& randomSource() override { return m_random; }
    void pollInput(Application& app) override;
    void waitForInput(Application& app, std::optional<Millis> deadline) override;
    bool isPreviousInstanceRunning() override;
    std::string commandLine() override { return m_commandLine; }
    double screenWidthTwips() override;
    double screenHeightTwips() override;
    int showCursor(bool show) override;
    [[noreturn]] void endAtOnce() override;
    std::int32_t getPrivateProfileInt(std::string_view section, std::string_view key,
                                      std::int32_t defaultValue, std::string_view fileName) override;
    bool writePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                                   std::string_view fileName) override;
    std::unique_ptr<NativeWindow> createWindow(Form& form) override;

private:
    // The connection to the window system opens only when a window is first needed, so a run that shows
    // nothing never touches the display.
    void ensureWindowSystem();

    std::string m_programPath;
    char* m_qtArgv[2] = {nullptr, nullptr};
    int m_qtArgc = 1;
    std::unique_ptr<QApplication> m_qt;
    std::unique_ptr<QTimer> m_wake;
    std::chrono::steady_clock::time_point m_start;
    std::string m_commandLine;
    MixingRandom m_random;
    InstanceLock m_lock;
    int m_cursorCount = 0;
    bool m_cursorHidden = false;
};

// The command line as the program sees it: the arguments joined by single blanks.
std::string joinArguments(const std::vector<std::string>& arguments);

} // namespace veloria
