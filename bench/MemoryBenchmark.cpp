// Leaves the real saver running in a private Xvfb with all three swimmers allowed and follows its resident
// memory: VmRSS and VmHWM every ten seconds, reported at a tenth, a half and the whole of the run (1, 5 and
// 10 minutes by default), and whether it stayed flat. Once a second it also looks at three rows of the
// screen that swimmers cross, to show that they came and went.
//   veloria-memory-benchmark SAVER [SECONDS [WIDTHxHEIGHT]]
#include "bench/Processes.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using veloria::bench::statusKilobytes;
using Clock = std::chrono::steady_clock;

constexpr auto SampleEvery = 10s;
constexpr auto LookEvery = 1s;
// Flat: from the first report on (a tenth of the run, the first minute by default) the resident size grows
// by 64 kB (16 pages) at most. What the saver takes after its start it takes in its first seconds, as the
// first swimmer and visitor run code and touch data for the first time; a leak of 5 bytes a tick (about 25
// ticks a second) would pass the bound within the ten minutes.
constexpr double FlatKilobytes = 64;

struct Sample {
    int second = 0;
    double rss = 0; // kB
    double hwm = 0;
    double anon = 0;
    double file = 0;
    double shared = 0;
};

Sample sample(pid_t pid, int second) {
    return {second,
            statusKilobytes(pid, "VmRSS"),
            statusKilobytes(pid, "VmHWM"),
            statusKilobytes(pid, "RssAnon"),
            statusKilobytes(pid, "RssFile"),
            statusKilobytes(pid, "RssShmem")};
}

// Rows through the middle of a swimmer at three of its five heights (tops at H/4, H/3 and H/2), above the
// band where the small fish, their bubbles and the visitors stay: anything lit there is a swimmer or its
// bubble chain.
class SwimmerWatch {
public:
    SwimmerWatch(const std::string& display, int width, int height)
        : m_c(xcb_connect(display.c_str(), nullptr)),
          m_width(width), m_rows{height / 4 + 50, height / 3 + 35, height / 2 + 35} {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~SwimmerWatch() { xcb_disconnect(m_c); }
    SwimmerWatch(const SwimmerWatch&) = delete;
    SwimmerWatch& operator=(const SwimmerWatch&) = delete;

    void look() {
        const bool shows = showsSwimmer();
        m_secondsInView += shows;
        m_arrivals += shows && !m_showed;
        m_showed = shows;
    }
    int arrivals() const { return m_arrivals; }
    int secondsInView() const { return m_secondsInView; }

private:
    bool showsSwimmer() {
        for (const int row : m_rows) {
            const auto cookie =
                xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, static_cast<std::int16_t>(row),
                              static_cast<std::uint16_t>(m_width), 1, 0xFFFFFFFF);
            xcb_get_image_reply_t* reply = xcb_get_image_reply(m_c, cookie, nullptr);
            if (!reply)
                continue;
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
            bool lit = false;
            for (int x = 0; x < m_width && !lit; ++x)
                lit = (pixels[x] & 0xFFFFFF) != 0;
            std::free(reply);
            if (lit)
                return true;
        }
        return false;
    }

    xcb_connection_t* m_c;
    xcb_window_t m_root = 0;
    int m_width;
    std::vector<int> m_rows;
    bool m_showed = false;
    int m_arrivals = 0;
    int m_secondsInView = 0;
};

void print(const char* when, const Sample& s) {
    std::printf("%-8s %6d s %10.0f %10.0f %10.0f %10.0f %10.0f\n", when, s.second, s.rss, s.hwm, s.anon,
                s.file, s.shared);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SAVER [SECONDS [WIDTHxHEIGHT]]\n", argv[0]);
        return 2;
    }
    const std::string saver = argv[1];
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 600;
    int width = 1920, height = 1080;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "%s: a size is WIDTHxHEIGHT\n", argv[0]);
        return 2;
    }
    const int samplesEvery = static_cast<int>(SampleEvery.count());
    if (seconds < samplesEvery) {
        std::fprintf(stderr, "%s: run for %d s at least\n", argv[0], samplesEvery);
        return 2;
    }

    const veloria::bench::XvfbServer server(width, height);
    const veloria::bench::SaverHome home;
    home.writeSettings(veloria::bench::AllSwimmersAllowed);
    std::vector<std::string> env = home.environment();
    env.push_back("DISPLAY=" + server.display());
    const pid_t pid = veloria::bench::spawn({saver, "/s"}, env);
    SwimmerWatch swimmers(server.display(), width, height);

    std::printf("%-8s %8s %10s %10s %10s %10s %10s   (kB)\n", "", "after", "VmRSS", "VmHWM", "RssAnon",
                "RssFile", "RssShmem");
    std::vector<Sample> samples;
    const auto start = Clock::now();
    for (int second = 1; second <= seconds; ++second) {
        std::this_thread::sleep_until(start + second * LookEvery);
        swimmers.look();
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "the saver ended after %d s\n", second);
            return 1;
        }
        if (second % samplesEvery == 0) {
            samples.push_back(sample(pid, second));
            print("", samples.back());
            std::fflush(stdout);
        }
    }
    veloria::bench::stop(pid);

    // The reports: a tenth, a half and the whole of the run, on the samples nearest below.
    const auto at = [&](int second) {
        const std::size_t index = static_cast<std::size_t>(std::max(1, second / samplesEvery)) - 1;
        return samples[std::min(index, samples.size() - 1)];
    };
    const Sample first = at(seconds / 10), middle = at(seconds / 2), last = samples.back();
    std::printf("\nat %dx%d, all three swimmers allowed:\n", width, height);
    print("tenth", first);
    print("half", middle);
    print("end", last);
    double highest = first.rss;
    for (const Sample& s : samples)
        if (s.second >= first.second && s.rss > highest)
            highest = s.rss;
    const double growth = highest - first.rss;
    std::printf("VmRSS from %d s to the end: %+.0f kB at most (flat: %.0f kB at most); VmHWM %+.0f kB: %s\n",
                first.second, growth, FlatKilobytes, last.hwm - first.hwm,
                growth <= FlatKilobytes ? "flat" : "NOT FLAT");
    std::printf("swimmers seen crossing the rows at H/4, H/3 and H/2: %d times, %d of %d seconds in view\n",
                swimmers.arrivals(), swimmers.secondsInView(), seconds);
    return growth <= FlatKilobytes ? 0 : 1;
}
