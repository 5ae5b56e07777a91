/*
 * Converts switches to decimal text and back; parsing must use up the whole text, so "1x", "" and
 * "40000" give -1.
 */
#include "common/SwitchText.h"

#include <charconv>

namespace veloria {

std::string switchText(std::int32_t value) {
    return std::to_string(value);
}

std::int16_t switchValue(std::string_view text) {
    std::int16_t value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end)
        return -1;
    return value;
}

} // namespace veloria
