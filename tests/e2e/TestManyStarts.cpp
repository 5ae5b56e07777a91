// The one-instance rule under load, with the real program: many starts at once, and starts after a saver
// was killed at any moment of its own start.
#include "tests/e2e/XSession.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <thread>

namespace veloria::e2e {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int Starts = 50;
constexpr auto StartLimit = 10s;
constexpr auto PromptExit = 10s; // generous for a loaded machine; the figure measured is printed
constexpr int Kills = 10;
constexpr int LatestKillMs = 400;

TEST(ManyStarts, FiftyAtOnceLeaveExactlyOneRunningAndTheOthersExitZeroAtOnce) {
    XSession session;
    std::vector<pid_t> pending;
    // Taken before the first start, so the limit and the printed figure also include the time
    // spent launching all the processes.
    const auto started = Clock::now();
    for (int i = 0; i < Starts; ++i)
        pending.push_back(session.start({"/s"}));

    std::vector<int> exitCodes;
    auto slowest = 0ms;
    // Stops once 49 have ended, since the survivor would never end by itself, or at the deadline.
    // If the last two end in the same pass, 50 codes are collected and both checks below fail.
    while (exitCodes.size() < Starts - 1 && Clock::now() - started < PromptExit) {
        for (auto it = pending.begin(); it != pending.end();) {
            if (const auto code = session.waitForExit(*it, 1ms)) {
                exitCodes.push_back(*code);
                // Overwritten at each exit; the clock never runs backwards, so the last value is
                // the largest.
                slowest = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    EXPECT_EQ(exitCodes, std::vector<int>(Starts - 1, 0)) << "all but one ended, each with 0";
    // Must be an ASSERT: front() below is undefined on an empty vector.
    ASSERT_EQ(pending.size(), 1u) << "exactly one keeps running";
    EXPECT_TRUE(session.waitForWindow(pending.front(), StartLimit)) << "and it is the saver, on screen";
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(session.waitForExit(pending.front(), 1ms)) << "it runs on";
    std::cout << Starts - 1 << " of " << Starts << " starts ended within " << slowest.count()
              << " ms of the first start\n";
}

TEST(ManyStarts, ASaverKilledAtAnyMomentOfItsStartNeverBlocksTheNext) {
    XSession session;
    // The seed differs from run to run, so the delay in the failure message is what tells which
    // moment failed.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(0, LatestKillMs);
    for (int i = 0; i < Kills; ++i) {
        const int killAfter = moment(random);
        const pid_t first = session.start({"/s"});
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfter));
        session.kill(first, SIGKILL);
        // The first saver must be gone before the next starts, or the next could meet a living
        // instance instead of a dead one's remains.
        ASSERT_TRUE(session.waitForExit(first, StartLimit));

        const pid_t next = session.start({"/s"});
        EXPECT_TRUE(session.waitForWindow(next, StartLimit)) << "after a kill " << killAfter << " ms in";
        // Ends this round's survivor too, so that the following round starts with no saver
        // running.
        session.kill(next, SIGKILL);
        ASSERT_TRUE(session.waitForExit(next, StartLimit));
    }
}

} // namespace
} // namespace veloria::e2e
