#include "platform/posix/SettingsLocation.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace veloria {
namespace {

constexpr std::string_view kFolderName = "veloria";
constexpr std::string_view kDefaultConfigFolder = ".config";
constexpr std::size_t kPasswdBufferSize = 16 * 1024;

std::filesystem::path passwdHome() {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(kPasswdBufferSize);
    // A user without an entry also returns 0 but leaves found null, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    // The path copies the text before buffer, which holds it, is freed.
    return found->pw_dir;
}

// Like XDG_CONFIG_HOME, a HOME that is not absolute counts as unset: it would put the settings wherever the
// program happened to be started.
std::filesystem::path homeFolder(const EnvironmentLookup& environment) {
    const char* home = environment("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return home;
    }
    return passwdHome();
}

// The XDG Base Directory rule: only an absolute XDG_CONFIG_HOME counts.
std::filesystem::path configFolder(const EnvironmentLookup& environment) {
    const char* configHome = environment("XDG_CONFIG_HOME");
    if (configHome != nullptr && std::filesystem::path(configHome).is_absolute()) {
        return configHome;
    }
    return homeFolder(environment) / kDefaultConfigFolder;
}

} // namespace

std::filesystem::path settingsFilePath(std::string_view fileName) {
    return settingsFilePath(fileName, [](const char* name) { return std::getenv(name); });
}

std::filesystem::path settingsFilePath(std::string_view fileName, const EnvironmentLookup& environment) {
    // fileName must be relative: joining an absolute path would drop the folders before it.
    return configFolder(environment) / kFolderName / fileName;
}

} // namespace veloria
