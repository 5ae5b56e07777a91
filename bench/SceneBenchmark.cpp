// Measures the running saver from outside, side by side with xfishtank on a second X server: the on-CPU
// time of all its threads as a share of one core, its peak resident memory, and the time from its start
// to its first complete frame on the screen.
//   veloria-scene-benchmark SAVER [SECONDS [WIDTHxHEIGHT ...]]
#include "assets/BuiltinPictures.h"
#include "bench/Processes.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using veloria::bench::spawn;
using veloria::bench::statusField;
using veloria::bench::stop;
using Clock = std::chrono::steady_clock;

constexpr auto Settle = 2s; // after the first frame, before the measurement starts
constexpr const char* FishTank = "/usr/games/xfishtank";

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
    const veloria::bench::XvfbServer scene(width, height);
    const veloria::bench::XvfbServer tank(width, height);
    const veloria::bench::SaverHome home;

    xcb_connection_t* c = xcb_connect(scene.display().c_str(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const veloria::PicturePtr near = veloria::builtinPicture("kaitei1");
    const veloria::PicturePtr far = veloria::builtinPicture("kaitei2");

    std::vector<std::string> env = home.environment();
    env.push_back("DISPLAY=" + scene.display());
    const pid_t fish = spawn({FishTank}, {"DISPLAY=" + tank.display()});
    const auto started = Clock::now();
    const pid_t saverPid = spawn({saver, "/s"}, env);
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
    result.peakMegabytes = veloria::bench::statusKilobytes(saverPid, "VmHWM") / 1024;
    result.memory = "anon" + statusField(saverPid, "RssAnon") + ", file" + statusField(saverPid, "RssFile") +
                    ", shared" + statusField(saverPid, "RssShmem");
    stop(saverPid);
    stop(fish);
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
