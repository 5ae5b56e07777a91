#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace veloria::e2e {

// A private X server (Xvfb) on a free display, with its own runtime and settings folders, for running the
// real program. Everything it started is stopped when it goes.
class XSession {
public:
    explicit XSession(int width = 1024, int height = 768);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display() const { return m_display; }
    std::filesystem::path configHome() const { return m_home / "config"; }
    std::filesystem::path settingsFile() const { return m_home / "config" / "veloria" / "Control.ini"; }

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

private:
    std::filesystem::path m_home;
    std::string m_display;
    pid_t m_server = -1;
    std::vector<pid_t> m_started;
};

} // namespace veloria::e2e
