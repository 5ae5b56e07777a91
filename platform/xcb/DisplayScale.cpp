/*
 * Reads the dots-per-inch setting from X resource text and turns it into a whole scale factor.
 * xftDpi feeds scaleForDpi, which takes an empty result as scale 1.
 */
#include "platform/xcb/DisplayScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace veloria {

namespace {

constexpr double BaseDpi = 96;
constexpr double MaxDpi = 96 * 8; // beyond this the setting is taken for a mistake
constexpr std::string_view DpiKey = "Xft.dpi";

std::string_view trimLeft(std::string_view text) {
    const auto start = text.find_first_not_of(" \t");
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

} // namespace

std::optional<double> xftDpi(std::string_view resources) {
    std::optional<double> found;
    while (!resources.empty()) {
        const auto end = resources.find('\n');
        std::string_view line = trimLeft(resources.substr(0, end));
        resources = end == std::string_view::npos ? std::string_view{} : resources.substr(end + 1);
        if (!line.starts_with(DpiKey))
            continue;
        // The colon must follow the key, with only blanks between, so a longer name that begins
        // with the same letters is skipped.
        line = trimLeft(line.substr(DpiKey.size()));
        if (!line.starts_with(':'))
            continue;
        line = trimLeft(line.substr(1));
        double dpi = 0;
        const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), dpi);
        // A later line with a bad value also cancels an earlier good one, because the last setting
        // counts even when unusable.
        if (error == std::errc{} && std::isfinite(dpi) && dpi > 0 && dpi <= MaxDpi)
            found = dpi; // as in the resource database, the last setting wins
        else
            found.reset();
    }
    return found;
}

int scaleForDpi(std::optional<double> dpi) {
    if (!dpi)
        return 1;
    // Adding 0.5 before floor rounds to the nearest multiple: 120 gives 1.75 and so 1, 144 gives
    // 2.0 and so 2. At 24 the floor is 0, which max raises to 1.
    return std::max(1, static_cast<int>(std::floor(*dpi / BaseDpi + 0.5)));
}

} // namespace veloria
