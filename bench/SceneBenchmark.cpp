// Measures the running saver from outside, side by side with xfishtank on a second X server: the on-CPU
// time of all its threads as a share of one core, its peak resident memory, and the time from its start
// to its first complete frame on the screen.
//   veloria-scene-benchmark SAVER [SECONDS [WIDTHxHEIGHT ...]]
#include "assets/BuiltinPictures.h"

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto Settle = 2s; // after the first frame, before the measurement starts
constexpr const char* FishTank = "/usr/games/xfishtank";

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("DISPLAY=", 0) != 0)
            env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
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

// A private Xvfb of the given size; its display name.
struct Server {
    Server(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0)
            std::exit(1);
        pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                     std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp",
                     "-noreset"},
                    {});
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        display = ":" + number;
    }
    ~Server() { stop(pid); }
    pid_t pid;
    std::string display;
};

// Nanoseconds on a processor, all threads of the process together.
long long onCpuNanoseconds(pid_t pid) {
    long long total = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        long long ns = 0;
        if (stat >> ns)
            total += ns;
    }
    return total;
}

std::string statusField(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return line.substr(field.size() + 1);
    return "?";
}

double kilobytes(const std::string& value) {
    return std::atof(value.c_str());
}

// Whether the bottom band shows the first frame whole: the seabed rows above and below the band where the
// small fish swim, exactly as the built-in pictures hold them at the places the scene gives them at load.
bool firstFrameComplete(xcb_connection_t* c, xcb_window_t root, int width, int height,
                        const veloria::Picture& near, const veloria::Picture& far) {
    constexpr int Band = 150;
    const auto cookie =
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, static_cast<std::int16_t>(height - Band),
                      static_cast<std::uint16_t>(width), Band, 0xFFFFFFFF);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(c, cookie, nullptr);
    if (!reply)
        return false;
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
    const auto at = [&](int x, int rowFromBandTop) { return pixels[rowFromBandTop * width + x] & 0xFFFFFF; };
    // kaitei1 stands at S/2 from H - 150, kaitei2 1028 further left from H - 140; fish tops lie at H - 110
    // and lower, and none reaches below H - 28.
    const int nearLeft = width / 2;
    const int farLeft = nearLeft - 1028;
    bool same = true;
    for (int row = 0; row < Band && same; ++row) {
        if (row >= 40 && row < Band - 27)
            continue;
        for (int x = 0; x < width && same; ++x) {
            if (x >= nearLeft && x < nearLeft + near.width())
                same = at(x, row) == (near.pixel(x - nearLeft, row) & 0xFFFFFF);
            else if (x >= farLeft && x < farLeft + far.width() && row >= 10)
                same = at(x, row) == (far.pixel(x - farLeft, row - 10) & 0xFFFFFF);
        }
    }
    std::free(reply);
    return same;
}

struct Result {
    std::string size;
    double saverShare = 0;
    double fishShare = 0;
    double peakMegabytes = 0;
    double firstFrameMs = -1;
    std::string memory;
};

Result measure(const std::string& saver, int width, int height, int seconds) {
    Result result;
    result.size = std::to_string(width) + "x" + std::to_string(height);
    Server scene(width, height);
    Server tank(width, height);
    const auto home = std::filesystem::temp_directory_path() / ("veloria-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(home / "runtime");
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);

    xcb_connection_t* c = xcb_connect(scene.display.c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const veloria::PicturePtr near = veloria::builtinPicture("kaitei1");
    const veloria::PicturePtr far = veloria::builtinPicture("kaitei2");

    const pid_t fish = spawn({FishTank}, {"DISPLAY=" + tank.display});
    const auto started = Clock::now();
    const pid_t saverPid =
        spawn({saver, "/s"}, {"DISPLAY=" + scene.display, "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
                              "XDG_CONFIG_HOME=" + home.string()});
    while (Clock::now() - started < 10s) {
        if (firstFrameComplete(c, root, width, height, *near, *far)) {
            result.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            break;
        }
        std::this_thread::sleep_for(1ms);
    }
    xcb_disconnect(c);
    std::this_thread::sleep_for(Settle);

    const auto from = Clock::now();
    const long long saverFrom = onCpuNanoseconds(saverPid);
    const long long fishFrom = onCpuNanoseconds(fish);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double wall = static_cast<double>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - from).count());
    result.saverShare = 100.0 * static_cast<double>(onCpuNanoseconds(saverPid) - saverFrom) / wall;
    result.fishShare = 100.0 * static_cast<double>(onCpuNanoseconds(fish) - fishFrom) / wall;
    result.peakMegabytes = kilobytes(statusField(saverPid, "VmHWM")) / 1024;
    result.memory = "anon" + statusField(saverPid, "RssAnon") + ", file" + statusField(saverPid, "RssFile") +
                    ", shared" + statusField(saverPid, "RssShmem");
    stop(saverPid);
    stop(fish);
    std::filesystem::remove_all(home);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SAVER [SECONDS [WIDTHxHEIGHT ...]]\n", argv[0]);
        return 2;
    }
    const std::string saver = argv[1];
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 3; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) == 2)
            sizes.emplace_back(w, h);
    }
    if (sizes.empty())
        sizes = {{1920, 1080}, {3840, 2160}};

    std::printf("%-10s %12s %14s %7s %14s %15s   resident at the end (kB)\n", "size", "saver CPU %",
                "xfishtank CPU %", "ratio", "peak RSS (MB)", "first frame ms");
    for (const auto& [width, height] : sizes) {
        const Result r = measure(saver, width, height, seconds);
        std::printf("%-10s %12.3f %14.3f %7.2f %14.1f %15.1f   %s\n", r.size.c_str(), r.saverShare,
                    r.fishShare, r.fishShare > 0 ? r.saverShare / r.fishShare : 0.0, r.peakMegabytes,
                    r.firstFrameMs, r.memory.c_str());
        std::fflush(stdout);
    }
    std::printf(
        "CPU: on-CPU time of all threads (/proc/PID/task/*/schedstat) over %d s, from %lld s after the first "
        "frame, as a share of one core\n",
        seconds, static_cast<long long>(Settle.count()));
    return 0;
}
