/*
 * Checks when timers tick, on a simulated clock that starts at 0. The form has timer A every 300
 * ms and timer B every 250 ms and logs each tick with its time. Some tests let the platform drive
 * the application up to a given time; one runs the program's own loop of DoEvents and
 * waitForEvents, and others look at the next deadline directly.
 */
#include "tests/support/TestPlatform.h"
#include "tests/support/TickForm.h"
#include "toolkit/FormSlot.h"

#include <gtest/gtest.h>

namespace veloria::test {
namespace {

using Ticks = std::vector<std::pair<std::string, Millis>>;

// The form is made by the slot on first use, so its timers start counting when a test first
// reaches for it.
class TimerTest : public ::testing::Test {
protected:
    TestPlatform platform{std::filesystem::temp_directory_path()};
    Application app{platform};
    FormSlot<TickForm> form{app, [this] { return std::make_unique<TickForm>(app); }};
};

TEST_F(TimerTest, TicksComeAtTheirIntervalsInTheOrderTheyFallDue) {
    form.get();
    platform.runUntil(app, 1000);
    const Ticks expected{{"B", 250}, {"A", 300}, {"B", 500}, {"A", 600}, {"B", 750}, {"A", 900}, {"B", 1000}};
    EXPECT_EQ(form->ticks, expected);
}

TEST_F(TimerTest, TheLoopWaitsForTheNextDeadlineAndLosesNoTick) {
    form.get();
    platform.endAt(1000);
    EXPECT_THROW(
        {
            while (app.DoEvents() > 0)
                app.waitForEvents();
        },
        ProgramEnded);
    // The last wait, for 1000, is where the program ends, so B's tick at 1000 does not run: seven
    // waits but six ticks.
    const std::vector<std::optional<Millis>> deadlines{250, 300, 500, 600, 750, 900, 1000};
    EXPECT_EQ(platform.waits(), deadlines);
    EXPECT_EQ(form->ticks.size(), 6u) << "every tick due before the end ran";
}

// B is switched on at 400, so it ticks at 650 and not at 500, where its old rhythm would have put
// it. A is switched off at 700 and misses 900 and 1200.
TEST_F(TimerTest, SwitchingOnStartsOneIntervalLaterAndSwitchingOffStops) {
    form->TimerB.setEnabled(false);
    platform.runUntil(app, 400);
    form->TimerB.setEnabled(true);
    platform.runUntil(app, 700);
    form->TimerA.setEnabled(false);
    platform.runUntil(app, 1300);
    const Ticks expected{{"A", 300}, {"A", 600}, {"B", 650}, {"B", 900}, {"B", 1150}};
    EXPECT_EQ(form->ticks, expected);
}

TEST_F(TimerTest, ASlowPassDoesNotBurstTicksToCatchUp) {
    form->TimerA.setEnabled(false);
    platform.runUntil(app, 250);
    ASSERT_EQ(form->ticks.size(), 1u);
    // B was next due at 500 and the clock now stands at 1250. One tick runs, and the next is due a
    // full interval from now, 1250 + 250 = 1500.
    platform.spend(1000); // the machine stalled for four intervals
    app.DoEvents();
    app.DoEvents();
    EXPECT_EQ(form->ticks.size(), 2u) << "one pending tick, not four";
    EXPECT_EQ(app.nextTimerDue(), 1500);
}

TEST_F(TimerTest, ATimerWithoutAPositiveIntervalNeverTicks) {
    form->TimerA.setEnabled(false);
    form->TimerB.setEnabled(false);
    Timer zero(form.get(), "Zero", 0, true, [this] { form->ticks.emplace_back("Zero", app.now()); });
    EXPECT_EQ(app.nextTimerDue(), std::nullopt) << "nothing to wait for, so the loop cannot spin on it";
    platform.runUntil(app, 1000);
    EXPECT_TRUE(form->ticks.empty());
}

// With its only form gone DoEvents returns 0, the value that ends the program's loop.
TEST_F(TimerTest, AnUnloadedFormsTimersStopAndLeaveNoDeadline) {
    platform.runUntil(app, 300);
    form->unload();
    EXPECT_EQ(app.nextTimerDue(), std::nullopt);
    EXPECT_EQ(app.DoEvents(), 0);
}

} // namespace
} // namespace veloria::test
