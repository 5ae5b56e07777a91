#pragma once

#include <cstdint>

namespace veloria {

// The three stored switches, read once at start-up. 1 allows a swimmer; any other value forbids it.
struct SaverSettings {
    std::int16_t AllowVeloria = 0;
    std::int16_t AllowGirl1 = 0;
    std::int16_t AllowGirl2 = 0;
};

} // namespace veloria
