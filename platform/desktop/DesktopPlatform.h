#pragma once

#include "platform/desktop/DialogBackend.h"
#include "platform/posix/InstanceLock.h"
#include "platform/xcb/XDisplay.h"
#include "toolkit/Platform.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veloria {

// Makes the dialog backend when a dialog is first shown; ends the program when it cannot.
using DialogBackendLoader = std::function<std::unique_ptr<DialogBackend>()>;

// The program's platform on a Linux desktop: the scene's window straight on X, dialogs through the dialog
// module (Qt), which starts only when a dialog is first shown; POSIX for the clock, the settings file and
// the instance lock.
class DesktopPlatform : public Platform {
public:
    // programPath: the program's own path; arguments: the arguments after it. loadDialogs: where dialogs
    // come from, by default the module beside the program.
    DesktopPlatform(std::string programPath, std::vector<std::string> arguments,
                    DialogBackendLoader loadDialogs = {});
    ~DesktopPlatform() override;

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

    // The moment on the steady clock that now() counts whole milliseconds from, so that a benchmark can time
    // ticks more finely than the clock does.
    std::chrono::steady_clock::time_point clockOrigin() const { return m_start; }
    XDisplay& display() { return m_display; }
    // The dialog backend, loaded on first use.
    DialogBackend& dialogs();

private:
    std::chrono::steady_clock::time_point m_start;
    std::string m_programPath;
    std::string m_commandLine;
    MixingRandom m_random;
    InstanceLock m_lock;
    XDisplay m_display;
    DialogBackendLoader m_loadDialogs;
    std::unique_ptr<DialogBackend> m_dialogs;
    int m_cursorCount = 0;
    bool m_xWaitJustEnded = false;
};

// The command line as the program sees it: the arguments joined by single blanks.
std::string joinArguments(const std::vector<std::string>& arguments);

} // namespace veloria
