#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace veloria {

// Looks up one environment variable; nullptr when it is unset.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// ${XDG_CONFIG_HOME:-$HOME/.config}/veloria/<fileName>, read from the process environment.
std::filesystem::path settingsFilePath(std::string_view fileName);

// The same, with the environment read through `environment`. A relative or empty XDG_CONFIG_HOME is
// ignored; an unset, empty or relative HOME is replaced by the user's home folder from the password
// database. Should that be unknown too, the path is relative, and ProfileFile uses no relative path.
std::filesystem::path settingsFilePath(std::string_view fileName, const EnvironmentLookup& environment);

} // namespace veloria
