// The real settings dialog killed at random moments around OK, which replaces the settings file three
// times: after every kill the file holds exactly one of the states the writes pass through, never a torn,
// empty or missing file.
#include "shell/SettingsFile.h"
#include "tests/e2e/XSession.h"
#include "tests/support/WriteLeftovers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace veloria::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Micros = std::chrono::microseconds;

constexpr int Kills = 150;
constexpr int Calibrations = 5;
constexpr int Writes = 3;
constexpr auto StartLimit = 10s;
constexpr auto BeforeTheKey = 5ms;   // how long before OK's first write the kills begin
constexpr auto AfterTheWrites = 3ms; // and how long after its last they end
constexpr int OtherLines = 1000;     // a file of some size, so that each write takes a while

const std::string Girl1{KeyGirl1};
const std::string Girl2{KeyGirl2};

// A file shared with other programs, CR LF throughout. The switches stored as 0 and 5 open unticked, so OK
// writes "-1" over them; the missing third opens ticked, so OK adds it: each write changes the file. The
// states before OK and after each of its three writes.
std::array<std::string, Writes + 1> okStates() {
    std::string head = "; shared with other programs\r\n[Desktop]\r\n";
    for (int i = 0; i < OtherLines; ++i)
        head += "Setting" + std::to_string(i) + "=" + std::string(40, 'v') + "\r\n";
    head += "\r\n[Screen Saver.Veloria]\r\n";
    const std::string tail = "\r\n[Other]\r\nkey=value\r\n";
    const auto file = [&](const char* veloria, const char* girl1, const std::string& girl2Line) {
        return head + "Veloria=" + veloria + "\r\nSpeed=3\r\n" + Girl1 + "=" + girl1 + "\r\n" + girl2Line +
               tail;
    };
    return {file("0", "5", ""), file("-1", "5", ""), file("-1", "-1", ""),
            file("-1", "-1", Girl2 + "=1\r\n")};
}

// What happens in the settings folder: when each write's temporary file appears, and when each is renamed
// over the settings file. Events are timed as they are read.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(inotify_add_watch(m_fd, folder.c_str(), IN_CREATE | IN_MOVED_TO)) {}
    ~FolderWatch() { close(m_fd); }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool isWatching() const { return m_fd >= 0 && m_watch >= 0; }
    // Takes what has happened; waits up to `limit` for something to happen first.
    void take(std::chrono::milliseconds limit) {
        pollfd entry{m_fd, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(limit.count())) <= 0)
            return;
        const auto when = Clock::now();
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string name = event->len > 0 ? event->name : "";
                if ((event->mask & IN_CREATE) && test::isWriteTemporary(name))
                    created.push_back(when);
                if ((event->mask & IN_MOVED_TO) && name == "Control.ini")
                    replaced.push_back(when);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }
    // Takes what happens until the third write has replaced the file, for at most `limit`.
    void takeUntilReplacedThrice(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (replaced.size() < Writes && Clock::now() < end)
            take(10ms);
    }

    std::vector<Clock::time_point> created;
    std::vector<Clock::time_point> replaced;

private:
    int m_fd;
    int m_watch;
};

class KilledDuringOkTest : public ::testing::Test {
protected:
    // Puts the old file in place and opens the dialog, which has the keyboard with the focus on OK.
    void openDialog() {
        session.writeSettings(states[0]);
        pid = session.start({"/c"});
        const auto window = session.waitForWindow(pid, StartLimit);
        ASSERT_TRUE(window) << "the dialog appears";
        ASSERT_TRUE(session.waitForFocus(*window, StartLimit)) << "the dialog takes the keyboard";
    }
    // Presses OK from the keyboard; when the key's sender was started.
    Clock::time_point pressOk() {
        keySender = session.startProgram({"xdotool", "key", "space"}, "xdotool.log");
        return Clock::now();
    }
    // The names in the settings folder that are neither the file nor a write's temporary file.
    std::vector<std::string> strangers() const {
        std::vector<std::string> names = test::namesBesideSettingsFile(session.settingsFile().parent_path());
        std::erase_if(names, test::isWriteTemporary);
        return names;
    }
    std::optional<int> ended(pid_t process) { return session.waitForExit(process, StartLimit); }

    XSession session;
    const std::array<std::string, Writes + 1> states = okStates();
    pid_t pid = -1;
    pid_t keySender = -1;
};

Micros median(std::vector<Micros> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Where a kill fell, from what the folder saw before the process died.
enum Fell { BeforeWriting, InsideAWrite, BetweenWrites, AfterWritingStillRunning, AfterTheEnd, Places };
const char* const FellNames[Places] = {"before the first write", "inside a write", "between two writes",
                                       "after the third write, still running", "after the program ended"};

TEST_F(KilledDuringOkTest, AKillAtAnyMomentAroundOkLeavesTheFileOldOrAsOneOfTheWritesLeftIt) {
    for (std::size_t i = 1; i < states.size(); ++i)
        ASSERT_NE(states[i], states[i - 1]) << "each write changes the file";

    // When OK's writes begin and end after the key's sender starts, so the kills can spread around them.
    // Medians: now and then a write waits for the disk a hundred milliseconds.
    std::vector<Micros> firstBegin;
    std::vector<Micros> lastEnd;
    for (int i = 0; i < Calibrations; ++i) {
        ASSERT_NO_FATAL_FAILURE(openDialog());
        FolderWatch watch(session.settingsFile().parent_path());
        ASSERT_TRUE(watch.isWatching());
        const auto pressed = pressOk();
        watch.takeUntilReplacedThrice(StartLimit);
        ASSERT_EQ(ended(pid), 0) << "OK ends the program";
        ASSERT_EQ(ended(keySender), 0);
        ASSERT_EQ(watch.replaced.size(), std::size_t{Writes});
        ASSERT_EQ(watch.created.size(), std::size_t{Writes});
        ASSERT_EQ(session.readSettings(), states[Writes]) << "what OK leaves without a kill";
        firstBegin.push_back(std::chrono::duration_cast<Micros>(watch.created.front() - pressed));
        lastEnd.push_back(std::chrono::duration_cast<Micros>(watch.replaced.back() - pressed));
    }
    const Micros firstBegins = median(firstBegin);
    const Micros lastEnds = median(lastEnd);
    const Micros from = std::max(Micros::zero(), firstBegins - BeforeTheKey);
    const Micros to = lastEnds + AfterTheWrites;

    const unsigned seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<Micros::rep> moment(from.count(), to.count());
    std::array<int, Places> fell{};
    std::array<int, Writes + 1> leftAs{};
    for (int i = 0; i < Kills; ++i) {
        ASSERT_NO_FATAL_FAILURE(openDialog());
        FolderWatch watch(session.settingsFile().parent_path());
        ASSERT_TRUE(watch.isWatching());
        const Micros killAfter(moment(random));
        std::this_thread::sleep_until(pressOk() + killAfter);
        session.kill(pid, SIGKILL);
        const std::optional<int> code = ended(pid);
        ASSERT_TRUE(code == 0 || code == 128 + SIGKILL) << "kill " << i << ": " << code.value_or(-1);
        ASSERT_TRUE(ended(keySender));
        watch.take(0ms);

        const std::optional<std::string> after = session.readSettings();
        ASSERT_TRUE(after) << "kill " << i << " after " << killAfter.count() << " us left no file";
        const auto found = std::find(states.begin(), states.end(), *after);
        ASSERT_NE(found, states.end()) << "kill " << i << " after " << killAfter.count()
                                       << " us left a file of " << after->size() << " bytes";
        const auto state = static_cast<std::size_t>(found - states.begin());
        EXPECT_EQ(state, watch.replaced.size()) << "kill " << i << ": the file is as the last rename left it";
        EXPECT_EQ(strangers(), std::vector<std::string>{}) << "kill " << i;
        ++leftAs[state];

        const std::size_t begun = watch.created.size();
        const std::size_t done = watch.replaced.size();
        const Fell where = begun == 0      ? BeforeWriting
                           : begun > done  ? InsideAWrite
                           : done < Writes ? BetweenWrites
                           : code == 0     ? AfterTheEnd
                                           : AfterWritingStillRunning;
        ++fell[where];
    }
    EXPECT_GT(fell[InsideAWrite] + fell[BetweenWrites], 0) << "some kills came while OK was writing";

    std::cout << "OK's writes ran (medians) from " << firstBegins.count() << " to " << lastEnds.count()
              << " us after the key's sender started; " << Kills << " kills from " << from.count() << " to "
              << to.count() << " us fell:";
    for (int p = 0; p < Places; ++p)
        std::cout << (p ? ", " : " ") << FellNames[p] << " " << fell[p];
    std::cout << "; they left the file old " << leftAs[0] << ", after one write " << leftAs[1]
              << ", after two " << leftAs[2] << ", after three " << leftAs[3] << "\n";
}

} // namespace
} // namespace veloria::e2e
