/*
 * Reads the three switches through the platform's private-profile calls and writes single values
 * back as text. Reading goes through one helper that narrows each stored 32-bit number to 16 bits.
 */
#include "shell/SettingsFile.h"

#include "toolkit/Platform.h"

#include <limits>

namespace veloria {

namespace {

constexpr std::int32_t DefaultSwitch = 1;
constexpr std::int16_t OutOfRangeSwitch = -1;

std::int16_t readSwitch(Platform& platform, std::string_view key) {
    const std::int32_t stored =
        platform.getPrivateProfileInt(SettingsSection, key, DefaultSwitch, SettingsFileName);
    // The range is checked before the cast, because narrowing would wrap: 65537 would become 1,
    // the same as the default.
    if (stored < std::numeric_limits<std::int16_t>::min() ||
        stored > std::numeric_limits<std::int16_t>::max())
        return OutOfRangeSwitch;
    return static_cast<std::int16_t>(stored);
}

} // namespace

SaverSettings ReadSwitches(Platform& platform) {
    SaverSettings settings;
    settings.AllowVeloria = readSwitch(platform, KeyVeloria);
    settings.AllowGirl1 = readSwitch(platform, KeyGirl1);
    settings.AllowGirl2 = readSwitch(platform, KeyGirl2);
    return settings;
}

void WriteSwitch(Platform& platform, std::string_view key, std::string_view text) {
    platform.writePrivateProfileString(SettingsSection, key, text, SettingsFileName);
}

} // namespace veloria
