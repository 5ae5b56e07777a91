/*
 * Checks the random numbers at three levels: the rounding, a draw built on it, and the generator
 * that feeds draws. A draw multiplies a number from 0 up to but not including 1 by n and rounds
 * the product, halves going to the even neighbour. Scripted numbers make single draws exact, and
 * the generator is judged by its range, its spread and its re-seeding.
 */
#include "tests/support/TestPlatform.h"
#include "toolkit/Application.h"
#include "toolkit/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace veloria::test {
namespace {

TEST(RandomTest, DrawsRoundHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int rounded;
    };
    const Case cases[] = {{0.0f, 0},      {0.49f, 0},  {0.5f, 0},   {0.51f, 1},    {1.5f, 2},
                          {2.5f, 2},      {3.5f, 4},   {33.5f, 34}, {100.5f, 100}, {101.5f, 102},
                          {101.49f, 101}, {49.5f, 50}, {50.5f, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfToEven(c.value), c.rounded) << c.value;
}

TEST(RandomTest, ADrawOverNScalesTheScriptedNumber) {
    TestPlatform platform{std::filesystem::temp_directory_path()};
    Application app{platform};
    // Taken one per draw, in order. 0.9999999 * 102 rounds up to 102, so a draw over n can give n
    // itself, and n + 1 results are possible.
    platform.scriptRandom({0.0f, 0.9999999f, 0.5f, 101.0f / 102.0f, 0.25f});
    EXPECT_EQ(app.random().draw(102), 0);
    EXPECT_EQ(app.random().draw(102), 102);
    EXPECT_EQ(app.random().draw(4), 2);
    EXPECT_EQ(app.random().draw(102), 101);
    EXPECT_EQ(app.random().draw(10), 2) << "2.5 goes to the even 2";
}

TEST(RandomTest, TheGeneratorStaysInItsRangeAndGivesEachDrawItsShare) {
    MixingRandom random(7);
    std::array<int, 5> counts{};
    constexpr int Draws = 200'000;
    for (int i = 0; i < Draws; ++i) {
        const float value = random.next();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        // The range checks above keep this index within 0 to 4. The fixed seed makes each run
        // count the same numbers.
        ++counts[static_cast<std::size_t>(roundHalfToEven(value * 4.0f))];
    }
    // 0 and 4 come half as often as 1, 2 and 3: 1/8 against 1/4.
    const double expected[] = {0.125, 0.25, 0.25, 0.25, 0.125};
    for (std::size_t d = 0; d < counts.size(); ++d)
        EXPECT_NEAR(counts[d] / double(Draws), expected[d], 0.005) << d;
}

TEST(RandomTest, ReseedingWithTheSameClockReadingStillGivesFreshNumbers) {
    MixingRandom random(1);
    std::set<float> seen;
    for (int i = 0; i < 100; ++i) {
        random.reseed(123456789); // many re-seeds within one clock tick
        seen.insert(random.next());
    }
    // A set drops repeats, so 100 entries mean that no reading of the same clock value restarted
    // the sequence.
    EXPECT_EQ(seen.size(), 100u);
}

} // namespace
} // namespace veloria::test
