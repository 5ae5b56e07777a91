/*
 * Runs a private Xvfb server with a temporary folder of its own, and starts, watches and stops
 * programs on it. The constructor blocks until the server reports its display number, which later
 * goes into the environment of programs and shell commands. Programs started here are remembered
 * in m_started, and the destructor kills and reaps them before it stops the server and removes the
 * folder. Input, window searches and screenshots go through command-line tools whose output is
 * read back as text. Timed waits poll and report a timeout through their return value.
 */
#include "tests/e2e/XSession.h"

#include "shell/SettingsFile.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace veloria::e2e {

namespace {

using namespace std::chrono_literals;

std::filesystem::path freshFolder() {
    std::random_device device;
    auto folder = std::filesystem::temp_directory_path() / ("veloria-e2e-" + std::to_string(device()));
    std::filesystem::create_directories(folder / "runtime");
    std::filesystem::create_directories(folder / "config");
    // A runtime folder must belong to its user alone, as programs that use XDG_RUNTIME_DIR may
    // check.
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    return folder;
}

// Starts a program found through PATH, with no input and its output on the given descriptors. The
// caller keeps its own copies of these and closes them. Throws if the program cannot be started.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdoutFd,
            int stderrFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    std::vector<char*> args;
    // The pointers refer to the caller's strings, which outlive the call; both lists must end with
    // a null.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

// Drops the variables that tie a program to the desktop the tests run on. Callers then add their
// own values, with no second entry of the same name.
std::vector<std::string> baseEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("XDG_", 0) != 0 && entry.rfind("QT_QPA", 0) != 0)
            env.push_back(entry);
    }
    return env;
}

} // namespace

XSession::XSession(int width, int height, const std::vector<std::string>& serverArguments)
    : m_home(freshFolder()) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        throw std::runtime_error("pipe");
    const int logFd = open((m_home / "xvfb.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // With -displayfd the server picks a free display number and writes it to the pipe. With
    // -noreset it keeps its state, such as merged resources, when the last client leaves.
    std::vector<std::string> server{
        "Xvfb",      "-displayfd", std::to_string(pipeFds[1]),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp",        "-noreset"};
    server.insert(server.end(), serverArguments.begin(), serverArguments.end());
    m_server = spawn(server, baseEnvironment(), logFd, logFd);
    // This copy of the write end must be closed, or the read below would never see the end of the
    // pipe if the server dies early.
    close(pipeFds[1]);
    close(logFd);
    std::string number;
    char c = 0;
    // Reads up to the newline: "99" and a newline give the display ":99". An early end of the pipe
    // leaves the number empty.
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipeFds[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start; see " + (m_home / "xvfb.log").string());
    m_display = ":" + number;
}

XSession::~XSession() {
    for (pid_t pid : m_started) {
        ::kill(pid, SIGKILL);
        // Waiting after the kill makes sure that the program is gone before its display and folder
        // are.
        waitpid(pid, nullptr, 0);
    }
    stopServer();
    // The overload with an error code does not throw, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_home, ignored);
}

// Without a display the program gets no DISPLAY at all, since the base environment has none.
pid_t XSession::start(const std::vector<std::string>& arguments, bool withDisplay) {
    std::vector<std::string> argv{VELORIA_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = baseEnvironment();
    if (withDisplay)
        env.push_back("DISPLAY=" + m_display);
    env.push_back("XDG_RUNTIME_DIR=" + (m_home / "runtime").string());
    env.push_back("XDG_CONFIG_HOME=" + (m_home / "config").string());
    const int logFd = open((m_home / "saver.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const pid_t pid = spawn(argv, env, logFd, logFd);
    close(logFd);
    m_started.push_back(pid);
    return pid;
}

// Gives the exit code, or 128 plus the signal number: a program killed by SIGKILL, 9, gives 137.
// On a timeout it is left running and stays in m_started.
std::optional<int> XSession::waitForExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            // Once reaped, the process ID may be given to another process, so the destructor must
            // no longer kill it.
            std::erase(m_started, pid);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

bool XSession::isRunning(pid_t pid) const {
    int status = 0;
    // Zero means a child that is still running. An exited child gives its ID and an unknown one
    // -1; both count as not running.
    return waitpid(pid, &status, WNOHANG) == 0;
}

void XSession::kill(pid_t pid, int signal) {
    ::kill(pid, signal);
}

// Runs a shell command on the display and waits for it to end. Its errors are dropped, so a
// failure usually shows as empty output.
std::string XSession::run(const std::string& command) const {
    const std::string line = "DISPLAY=" + m_display + " " + command + " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(line.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

void XSession::writeSettings(const std::string& bytes) const {
    std::filesystem::create_directories(settingsFile().parent_path());
    std::ofstream(settingsFile(), std::ios::binary | std::ios::trunc) << bytes;
}

// A missing file gives no value, while an empty one gives an empty string.
std::optional<std::string> XSession::readSettings() const {
    std::ifstream in(settingsFile(), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> XSession::visibleWindows(pid_t pid) const {
    std::istringstream lines(run("xdotool search --onlyvisible --pid " + std::to_string(pid)));
    std::vector<std::string> ids;
    for (std::string id; std::getline(lines, id);)
        if (!id.empty())
            ids.push_back(id);
    return ids;
}

std::optional<std::string> XSession::waitForWindow(pid_t pid, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        const auto ids = visibleWindows(pid);
        if (!ids.empty())
            return ids.front();
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

bool XSession::waitForFocus(const std::string& window, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The tool ends its output with a newline, so the ID is compared with one added. The focus is
    // checked at least once, even with a limit of zero.
    while (run("xdotool getwindowfocus") != window + "\n") {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace veloria::e2e

namespace veloria::e2e {

// With the value "1" each key gets a line "key=1" under the section's heading, with CR LF line
// ends.
std::string allSwitchesFile(const std::string& value) {
    std::string file = "[" + std::string(SettingsSection) + "]\r\n";
    for (const std::string_view key : {KeyVeloria, KeyGirl1, KeyGirl2})
        file += std::string(key) + "=" + value + "\r\n";
    return file;
}

// The command is a bare program name, as spawn() does not split arguments. Two waits of up to 10 s
// follow each other, so a failure can take about 20 s to report.
bool XSession::startWindowManager(const std::string& command) {
    std::vector<std::string> env = baseEnvironment();
    env.push_back("DISPLAY=" + m_display);
    env.push_back("HOME=" + m_home.string());
    const int logFd = open((m_home / "wm.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    m_started.push_back(spawn({command}, env, logFd, logFd));
    close(logFd);
    // A window manager that has taken over names itself on the root window and lists what it supports.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < end) {
        const std::string root = run("xprop -root _NET_SUPPORTING_WM_CHECK _NET_SUPPORTED");
        if (root.find("window id") != std::string::npos &&
            root.find("_NET_SUPPORTED(ATOM)") != std::string::npos)
            return isWindowManagerAnswering();
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

bool XSession::isWindowManagerAnswering() const {
    // A manager that has just named itself may not handle requests yet; ask it for a window's frame.
    const std::string check = "DISPLAY=" + m_display + " " + VELORIA_XCLIENT + " frame-ready";
    return std::system(check.c_str()) == 0;
}

// Returns an empty screenshot when the tool fails or its output is malformed or cut short, so
// callers can simply try again.
Screenshot XSession::grabScreen(const std::filesystem::path& keepAs) const {
    const std::string ppm = run("import -window root -depth 8 ppm:-");
    Screenshot shot;
    std::istringstream header(ppm);
    std::string magic;
    int maxValue = 0;
    header >> magic >> shot.width >> shot.height >> maxValue;
    if (magic != "P6" || maxValue != 255 || shot.width <= 0 || shot.height <= 0)
        return {};
    // For "P6", "640 480" and "255" on three lines the reading stops at offset 14, so the pixels
    // start at 15 and the output must hold at least 921615 bytes.
    const auto start = static_cast<std::size_t>(header.tellg()) + 1; // one blank after the header
    const auto count = static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height);
    if (ppm.size() < start + count * 3)
        return {};
    shot.pixels.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Read as unsigned, since a byte above 127 could otherwise turn negative and spoil the
        // other channels. Bytes 12, 34, 56 in hexadecimal become 0x123456.
        const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + start + i * 3);
        shot.pixels[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    if (!keepAs.empty()) {
        // The very frame that was read, not a second grab.
        std::filesystem::create_directories(keepAs.parent_path());
        const std::filesystem::path raw = keepAs.string() + ".ppm";
        std::ofstream(raw, std::ios::binary) << ppm;
        // The command has ended when run() returns, so the raw file can be removed next.
        run("convert " + raw.string() + " " + keepAs.string());
        std::filesystem::remove(raw);
    }
    return shot;
}

} // namespace veloria::e2e

namespace veloria::e2e {

// Unlike start(), this runs any program and sets no XDG folders. Runs with the same log name
// append to one file.
pid_t XSession::startProgram(const std::vector<std::string>& argv, const std::string& logName) {
    std::vector<std::string> env = baseEnvironment();
    env.push_back("DISPLAY=" + m_display);
    const int logFd = open((m_home / logName).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const pid_t pid = spawn(argv, env, logFd, logFd);
    close(logFd);
    m_started.push_back(pid);
    return pid;
}

// A log that does not exist reads as an empty string.
std::string XSession::readLog(const std::string& logName) const {
    std::ifstream in(m_home / logName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Can be called early by a test and again by the destructor: the -1 set at the end makes the
// second call do nothing.
void XSession::stopServer() {
    if (m_server < 0)
        return;
    ::kill(m_server, SIGTERM);
    waitpid(m_server, nullptr, 0);
    m_server = -1;
}

} // namespace veloria::e2e
