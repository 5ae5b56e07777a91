/*
 * Turns a 64-bit state into floats and rounded draws. Random keeps no state: each call goes to the
 * platform's shared generator, so all users draw from one sequence.
 */
#include "toolkit/Random.h"

#include "toolkit/Platform.h"

#include <cmath>

namespace veloria {

namespace {

std::uint64_t splitMix(std::uint64_t& state) {
    // The step is odd, so the state passes through all 2^64 values before it repeats.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr int FloatMantissaBits = 24;

} // namespace

float MixingRandom::next() {
    // The top 24 bits fill a float's mantissa exactly, so the result is never rounded up to 1.
    const auto bits = static_cast<std::uint32_t>(splitMix(m_state) >> (64 - FloatMantissaBits));
    return std::ldexp(static_cast<float>(bits), -FloatMantissaBits);
}

void MixingRandom::reseed(std::uint64_t clockReading) {
    std::uint64_t mixed = m_state ^ clockReading;
    // The new state depends on the old one as well as on the clock.
    m_state = splitMix(mixed);
}

void Random::reseedFromClock() {
    m_platform.randomSource().reseed(m_platform.seedClock());
}

float Random::next() {
    return m_platform.randomSource().next();
}

std::int16_t Random::draw(int n) {
    return roundHalfToEven(next() * static_cast<float>(n));
}

std::int16_t roundHalfToEven(float value) {
    const float below = std::floor(value);
    const float fraction = value - below;
    float rounded = below;
    // An exact half moves up only from an odd number: 2.5 stays at 2, while 3.5 becomes 4.
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(below, 2.0f) != 0.0f))
        rounded = below + 1.0f;
    return static_cast<std::int16_t>(rounded);
}

} // namespace veloria
