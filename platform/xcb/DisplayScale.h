#pragma once

#include <optional>
#include <string_view>

namespace veloria {

// The Xft.dpi setting in the text of the root window's RESOURCE_MANAGER property; nothing when it is
// missing or not a sensible number.
std::optional<double> xftDpi(std::string_view resources);

// Device pixels per logical pixel: the nearest whole multiple of 96 dots per inch, at least 1 (so 144 and
// more gives 2 or more); 1 without a setting.
int scaleForDpi(std::optional<double> dpi);

} // namespace veloria
