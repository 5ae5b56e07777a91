#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veloria {

// The text form of a switch, as the settings dialog's hidden labels hold it and the settings file stores it.
inline constexpr std::string_view SwitchAllowed = "1";
inline constexpr std::string_view SwitchForbidden = "-1";

// The decimal text of a switch value: shortest form, a minus sign for negatives, no leading blank.
std::string switchText(std::int32_t value);

// A label caption read back as a switch value. Text that is not a whole number counts as forbidden (-1).
std::int16_t switchValue(std::string_view text);

} // namespace veloria
