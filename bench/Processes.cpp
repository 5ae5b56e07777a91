/*
 * Runs the child processes of the benchmarks and reads their figures from /proc. The X server
 * wrapper starts its process through spawn and ends it through stop, and the folder wrapper
 * supplies variables to pass to spawn as extraEnv. A setup step that fails ends the whole
 * benchmark with status 1, so callers get no error to check. Figures must be read before stop,
 * which reaps the process and with it its /proc entry.
 */
#include "bench/Processes.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace veloria::bench {

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("DISPLAY=", 0) != 0)
            env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // These arrays point into the strings of argv and env, so neither may change until the spawn
    // call has returned.
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0].c_str());
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

XvfbServer::XvfbServer(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(1);
    m_pid =
        spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
               std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
              {});
    // Without closing this copy of the write end, the read below would never see end of file if
    // Xvfb died early, and would block forever.
    close(fds[1]);
    std::string number;
    char c = 0;
    // Xvfb writes its number and a newline once it is ready, so "99\n" becomes ":99" and clients
    // can connect straight away.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        std::exit(1);
    }
    m_display = ":" + number;
}

XvfbServer::~XvfbServer() {
    stop(m_pid);
}

SaverHome::SaverHome() {
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "veloria-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot make a folder in %s\n", std::filesystem::temp_directory_path().c_str());
        std::exit(1);
    }
    m_folder = pattern;
    std::filesystem::create_directories(m_folder / "runtime");
    std::filesystem::permissions(m_folder / "runtime", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(m_folder / "config" / "veloria");
}

SaverHome::~SaverHome() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::vector<std::string> SaverHome::environment() const {
    return {"XDG_RUNTIME_DIR=" + (m_folder / "runtime").string(),
            "XDG_CONFIG_HOME=" + (m_folder / "config").string()};
}

void SaverHome::writeSettings(const std::string& bytes) const {
    std::ofstream(m_folder / "config" / "veloria" / "Control.ini", std::ios::binary) << bytes;
}

std::string statusField(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The colon makes the whole name match; "VmRSS:" is cut off and the padding and unit stay.
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return line.substr(field.size() + 1);
    return "?";
}

double statusKilobytes(pid_t pid, const std::string& field) {
    // atof skips the leading blanks and stops at " kB"; a missing field's "?" gives 0.
    return std::atof(statusField(pid, field).c_str());
}

} // namespace veloria::bench
