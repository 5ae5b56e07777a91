#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veloria::e2e {

// A picture of the whole screen, 0xRRGGBB per pixel, top row first.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool isEmpty() const { return pixels.empty(); }
};

// A settings file that holds only the saver's section, with all three switches set to value ("1", "-1").
std::string allSwitchesFile(const std::string& value);

// A private X server (Xvfb) on a free display, with its own runtime and settings folders, for running the
// real program. Everything it started is stopped when it goes.
class XSession {
public:
    // serverArguments go to Xvfb after the screen's size (e.g. "-extension", "MIT-SHM").
    explicit XSession(int width = 1024, int height = 768,
                      const std::vector<std::string>& serverArguments = {});
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display() const { return m_display; }
    std::filesystem::path configHome() const { return m_home / "config"; }
    std::filesystem::path settingsFile() const { return m_home / "config" / "veloria" / "Control.ini"; }
    // Puts these bytes in the settings file, making its folder as needed.
    void writeSettings(const std::string& bytes) const;
    // The settings file's bytes; nothing when there is no such file.
    std::optional<std::string> readSettings() const;

    // Starts the saver with these arguments; its output goes to a log in the session's folder.
    pid_t start(const std::vector<std::string>& arguments, bool withDisplay = true);
    // Waits for the process to end; its exit code, or nothing if it is still running after `limit`.
    std::optional<int> waitForExit(pid_t pid, std::chrono::milliseconds limit);
    bool isRunning(pid_t pid) const;
    void kill(pid_t pid, int signal);

    // Runs a helper command (xdotool, import, ...) against this display; its standard output.
    std::string run(const std::string& command) const;
    // The ids of the viewable top-level windows of the process (empty when none).
    std::vector<std::string> visibleWindows(pid_t pid) const;
    // Waits until the process shows a window; its id, or nothing after `limit`.
    std::optional<std::string> waitForWindow(pid_t pid, std::chrono::milliseconds limit) const;
    // Waits until the window has the keyboard focus; false when it has not after `limit`.
    bool waitForFocus(const std::string& window, std::chrono::milliseconds limit) const;

    // Starts another program on the display; its output goes to the session's log of that name.
    pid_t startProgram(const std::vector<std::string>& argv, const std::string& logName);
    // What a log of the session holds so far ("saver.log" for the saver's output).
    std::string readLog(const std::string& logName) const;
    // Ends the X server, as a crash or a log-out would.
    void stopServer();
    // The folder the session's own files live in.
    const std::filesystem::path& folder() const { return m_home; }

    // Starts a window manager (openbox by default) on the display and waits until it has taken over;
    // false when it did not come up.
    bool startWindowManager(const std::string& command = "openbox");
    // The screen as it is now; when keepAs is given, also saved there as a PNG for a person to look at.
    Screenshot grabScreen(const std::filesystem::path& keepAs = {}) const;

private:
    bool isWindowManagerAnswering() const;

    std::filesystem::path m_home;
    std::string m_display;
    pid_t m_server = -1;
    std::vector<pid_t> m_started;
};

} // namespace veloria::e2e
