#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace veloria::bench {

// Starts argv[0] (searched on PATH) with this process's environment less DISPLAY, plus extraEnv; its
// standard streams go to /dev/null. Ends the benchmark when it cannot start.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv);
// Ends a process that spawn started and waits for it.
void stop(pid_t pid);

// A private Xvfb of the given size, stopped when this goes.
class XvfbServer {
public:
    XvfbServer(int width, int height);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Its display name, ":N".
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// "Control.ini" with all three swimmers allowed, as OK writes it.
inline const std::string AllSwimmersAllowed =
    "[Screen Saver.Veloria]\r\nVeloria=1\r\n\x8F\x97\x82\xCC\x8E\x71"
    "1=1\r\n\x8F\x97\x82\xCC\x8E\x71"
    "2=1\r\n";

// A private runtime and settings folder for a saver, removed when this goes.
class SaverHome {
public:
    SaverHome();
    ~SaverHome();
    SaverHome(const SaverHome&) = delete;
    SaverHome& operator=(const SaverHome&) = delete;

    // XDG_RUNTIME_DIR and XDG_CONFIG_HOME pointing into it.
    std::vector<std::string> environment() const;
    // Puts these bytes in the saver's "Control.ini".
    void writeSettings(const std::string& bytes) const;

private:
    std::filesystem::path m_folder;
};

// A field of /proc/PID/status as it stands there ("   9324 kB"); "?" when there is none.
std::string statusField(pid_t pid, const std::string& field);
// A field given in kB, as a number of kB.
double statusKilobytes(pid_t pid, const std::string& field);

} // namespace veloria::bench
