#pragma once

#include <cstdint>

namespace veloria {

class Platform;

// A pseudo-random generator of single-precision numbers in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
    // Re-seeds from a clock reading.
    virtual void reseed(std::uint64_t clockReading) = 0;
};

// The generator the program runs on. A re-seed mixes the clock reading into the state instead of replacing
// it, so re-seeding twice within one clock tick still gives fresh numbers.
class MixingRandom final : public RandomSource {
public:
    explicit MixingRandom(std::uint64_t seed = 0x5EEDC0FFEEULL) : m_state(seed) {}
    float next() override;
    void reseed(std::uint64_t clockReading) override;

private:
    std::uint64_t m_state;
};

// The program's random numbers, from the platform's generator.
class Random {
public:
    explicit Random(Platform& platform) : m_platform(platform) {}

    // Re-seeds the generator from the platform's clock.
    void reseedFromClock();
    // A uniform number in [0, 1).
    float next();
    // A uniform number in [0, 1) times n, rounded to the nearest whole number with halves going to the even
    // neighbour: 0 to n, with 0 and n half as likely as the others.
    std::int16_t draw(int n);

private:
    Platform& m_platform;
};

// The rounding of a draw, on its own so that it can be checked at the halves.
std::int16_t roundHalfToEven(float value);

} // namespace veloria
