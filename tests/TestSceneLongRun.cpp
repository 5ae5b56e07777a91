// A week of scene time on the virtual clock with the real generator: the rules the animations keep hold
// after every pass, the actors start about as often as their chances say, and the memory in use does not
// grow.
#include "tests/support/SceneFixture.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own count (GCC ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <array>
#include <cmath>
#include <map>

namespace veloria::test {
namespace {

constexpr Millis Minute = 60 * 1000;
constexpr Millis Day = 24 * 60 * Minute;
constexpr Millis SchedulerInterval = 500;

struct Counts {
    long idleSwimmerTicks = 0; // scheduler ticks that found no swimmer running
    long idleVisitorTicks = 0;
    std::map<const Timer*, long> swimmerStarts;
    std::map<const Picture*, long> visitorStarts;
};

class SceneLongRunTest : public SceneFixture {
protected:
    // Checks what must hold after every pass, and counts what the scheduler did in it.
    void checkPass(Form1& scene, Counts& counts) {
        const std::array<const Timer*, 3> swimmers{&scene.Timer1, &scene.Timer2, &scene.Timer9};
        int running = 0;
        for (const Timer* timer : swimmers)
            running += timer->Enabled() ? 1 : 0;
        ASSERT_LE(running, 1) << "at " << platform.now();

        int chain = 0;
        for (const ImageControl* image : {&scene.awa10, &scene.awa8, &scene.awa9, &scene.awa7})
            chain += image->Visible() ? 1 : 0;
        ASSERT_LE(chain, 1) << "at " << platform.now();
        ASSERT_EQ(std::abs(scene.kaitei1.Left() - scene.kaitei2.Left()), Form1::SeabedSpacing);

        ASSERT_TRUE(isOneOf(scene.VEL, {&scene.VEL1, &scene.VEL2, &scene.VEL3, &scene.VEL4}));
        const std::initializer_list<const ImageControl*> onePiece{&scene.MIZU1, &scene.MIZU2, &scene.MIZU3,
                                                                  &scene.MIZU4, &scene.MIZU5, &scene.MIZU6};
        const std::initializer_list<const ImageControl*> bikini{&scene.MIZUL1, &scene.MIZUL2, &scene.MIZUL3,
                                                                &scene.MIZUL4, &scene.MIZUL5, &scene.MIZUL6};
        // Once a run's sprite is on the screen, it shows that swimmer's own frames.
        const bool mizuOnScreen = scene.MIZU.Left() > -250 && scene.MIZU.Left() < scene.SceneWidth();
        if (scene.Timer2.Enabled() && mizuOnScreen) {
            ASSERT_TRUE(isOneOf(scene.MIZU, onePiece)) << "at " << platform.now();
        }
        if (scene.Timer9.Enabled() && mizuOnScreen) {
            ASSERT_TRUE(isOneOf(scene.MIZU, bikini)) << "at " << platform.now();
        }
        ASSERT_TRUE(isOneOf(scene.sonota, {&scene.TATU1, &scene.HARI1, &scene.hira1, &scene.hira2}));

        // A start happens only in a scheduler tick, and only while that actor was idle.
        const bool schedulerTicked = platform.now() % SchedulerInterval == 0;
        for (std::size_t i = 0; i < swimmers.size(); ++i) {
            if (swimmers[i]->Enabled() && !m_swimmerWasOn[i]) {
                ASSERT_TRUE(schedulerTicked && m_swimmersWereIdle)
                    << swimmers[i]->name() << " at " << platform.now();
                ++counts.swimmerStarts[swimmers[i]];
            }
        }
        if (scene.Timer99.Enabled() && !m_visitorWasOn) {
            ASSERT_TRUE(schedulerTicked) << "at " << platform.now();
            ++counts.visitorStarts[scene.sonota.Picture().get()];
        }
        if (schedulerTicked) {
            counts.idleSwimmerTicks += m_swimmersWereIdle ? 1 : 0;
            counts.idleVisitorTicks += m_visitorWasOn ? 0 : 1;
        }

        for (std::size_t i = 0; i < swimmers.size(); ++i)
            m_swimmerWasOn[i] = swimmers[i]->Enabled();
        m_visitorWasOn = scene.Timer99.Enabled();
        m_swimmersWereIdle = running == 0;
    }

    static bool isOneOf(const ImageControl& sprite, std::initializer_list<const ImageControl*> frames) {
        if (!sprite.Picture())
            return true;
        for (const ImageControl* frame : frames)
            if (sprite.Picture() == frame->Picture())
                return true;
        return false;
    }

    std::array<bool, 3> m_swimmerWasOn{};
    bool m_visitorWasOn = false;
    bool m_swimmersWereIdle = true;
};

// Bytes the program has allocated and not yet freed.
std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // the arena's chunks and the large ones mapped on their own
#endif
}

// A count of successes in n trials of chance p lies within this many standard deviations of n p; past it,
// a correct scene fails about once in 150,000 runs (and this run is deterministic, so never by chance alone).
constexpr double Deviations = 4.5;

void expectChance(long successes, long trials, double chance, const char* what) {
    const double expected = chance * static_cast<double>(trials);
    const double sigma = std::sqrt(expected * (1 - chance));
    EXPECT_NEAR(static_cast<double>(successes), expected, Deviations * sigma)
        << what << ": " << successes << " in " << trials;
}

TEST_F(SceneLongRunTest, AWeekOfSceneKeepsEveryRuleStartsTheActorsAtTheirChancesAndNeedsNoMoreMemory) {
    program.settings = {1, 1, 1};
    Form1& scene = loadScene(1024, 768);
    Counts counts;
    // The counters exist before the first measure, so that only the program's own memory can grow.
    for (const Timer* timer : {&scene.Timer1, &scene.Timer2, &scene.Timer9})
        counts.swimmerStarts[timer] = 0;
    for (const ImageControl* visitor : {&scene.TATU1, &scene.HARI1, &scene.hira1})
        counts.visitorStarts[visitor->Picture().get()] = 0;
    TestWindow& window = *platform.window("Form1");
    const auto check = [&] {
        checkPass(scene, counts);
        window.clearInvalidated(); // the test window's own record of repaints would grow without end
    };
    platform.runUntil(app, Minute, check);
    const std::size_t afterAMinute = heapInUse();
    platform.runUntil(app, 7 * Day, check);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LE(heapInUse(), afterAMinute) << "bytes in use after the first minute and after a week";

    expectChance(counts.swimmerStarts[&scene.Timer1], counts.idleSwimmerTicks, 0.06, "Veloria");
    expectChance(counts.swimmerStarts[&scene.Timer2], counts.idleSwimmerTicks, 0.04, "one-piece");
    expectChance(counts.swimmerStarts[&scene.Timer9], counts.idleSwimmerTicks, 0.04, "bikini");
    for (const ImageControl* visitor : {&scene.TATU1, &scene.HARI1, &scene.hira1})
        expectChance(counts.visitorStarts[visitor->Picture().get()], counts.idleVisitorTicks, 0.01,
                     visitor->name().c_str());
    EXPECT_GT(counts.idleSwimmerTicks, 10'000);
    EXPECT_GT(counts.idleVisitorTicks, 10'000);
}

} // namespace
} // namespace veloria::test
