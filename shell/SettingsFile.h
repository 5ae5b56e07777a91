#pragma once

#include "common/SaverSettings.h"

#include <string_view>

namespace veloria {

class Platform;

// The settings file: three switches in one section of "Control.ini". Names are code page 932 bytes.
inline constexpr std::string_view SettingsFileName = "Control.ini";
inline constexpr std::string_view SettingsSection = "Screen Saver.Veloria";
inline constexpr std::string_view KeyVeloria = "Veloria";
inline constexpr std::string_view KeyGirl1 = "\x8F\x97\x82\xCC\x8E\x71"
                                             "1"; // 女の子1
inline constexpr std::string_view KeyGirl2 = "\x8F\x97\x82\xCC\x8E\x71"
                                             "2"; // 女の子2

// Reads the three switches, in the order "Veloria", "女の子1", "女の子2", each with the default 1.
// A stored number that does not fit 16 bits counts as forbidden and reads as -1.
SaverSettings ReadSwitches(Platform& platform);

// Stores text under key in the settings section. A failed write goes unnoticed: the file keeps its old
// values, which the next start reads.
void WriteSwitch(Platform& platform, std::string_view key, std::string_view text);

} // namespace veloria
