#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veloria {

// The switch texts: "1" allows a swimmer, "-1" forbids it.
inline constexpr std::int16_t SwitchAllowed = 1;
inline constexpr std::int16_t SwitchForbidden = -1;

// A number as a label holds it: the shortest decimal text, a minus sign for a negative value, no blank.
inline std::string SwitchText(std::int32_t value) {
    return std::to_string(value);
}

// The number a caption holds, as a text-to-number conversion reads it: blanks around it, one sign, digits
// with an optional fraction and exponent. Nothing when the caption is not a number.
inline std::optional<double> SwitchNumber(std::string_view caption) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!caption.empty() && blank(caption.front()))
        caption.remove_prefix(1);
    while (!caption.empty() && blank(caption.back()))
        caption.remove_suffix(1);
    bool negative = false;
    if (!caption.empty() && (caption.front() == '+' || caption.front() == '-')) {
        negative = caption.front() == '-';
        caption.remove_prefix(1);
    }
    // from_chars would take a second sign, "inf" and "nan"; a number starts with a digit or a point.
    if (caption.empty() || !(caption.front() == '.' || (caption.front() >= '0' && caption.front() <= '9')))
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(caption.data(), caption.data() + caption.size(), value, std::chars_format::general);
    if (error != std::errc{} || end != caption.data() + caption.size())
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace veloria
